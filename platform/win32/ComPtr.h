#pragma once
// Owner of one COM interface pointer: released when the owner goes, so an
// interface taken from a container or a data object is never kept past its
// use by accident. Movable, not copyable.
#include <unknwn.h>

#include <utility>

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference the caller already holds.
    explicit ComPtr(T* p) : m_p(p) {}
    ~ComPtr() { Reset(); }
    ComPtr(ComPtr&& other) noexcept : m_p(other.Detach()) {}
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other)
            Reset(other.Detach());
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    // A new reference of its own to p (AddRef).
    static ComPtr Share(T* p)
    {
        if (p)
            p->AddRef();
        return ComPtr(p);
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    T* Detach() { return std::exchange(m_p, nullptr); }
    // The address for a call that returns a referenced pointer; anything
    // held is released first.
    T** Receive()
    {
        Reset();
        return &m_p;
    }
    void Reset(T* p = nullptr)
    {
        if (m_p)
            m_p->Release();
        m_p = p;
    }

private:
    T* m_p = nullptr;
};
