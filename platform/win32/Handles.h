#pragma once
// Owners of Win32 handles: each closes its handle the one right way when it
// goes out of scope. Movable, not copyable.
#include <windows.h>

#include <utility>

// Traits: Type, Invalid() and Close(handle).
template <class Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() = default;
    explicit UniqueHandle(Type handle) : m_handle(handle) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Type Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != Traits::Invalid(); }
    Type Release() { return std::exchange(m_handle, Traits::Invalid()); }
    // The address to hand to a call that returns a handle (RegOpenKeyEx and
    // friends); a handle held is closed first.
    Type* Receive()
    {
        Reset();
        return &m_handle;
    }
    void Reset(Type handle = Traits::Invalid())
    {
        if (m_handle != Traits::Invalid())
            Traits::Close(m_handle);
        m_handle = handle;
    }

private:
    Type m_handle = Traits::Invalid();
};

namespace handle_traits {

struct File {
    using Type = HANDLE;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { CloseHandle(h); }
};
struct Kernel {  // events, processes, threads, mappings: nullptr when absent
    using Type = HANDLE;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { CloseHandle(h); }
};
struct RegKey {
    using Type = HKEY;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { RegCloseKey(h); }
};
struct Global {
    using Type = HGLOBAL;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { GlobalFree(h); }
};
struct Module {
    using Type = HMODULE;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { FreeLibrary(h); }
};
struct MemoryDC {
    using Type = HDC;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { DeleteDC(h); }
};
struct Menu {
    using Type = HMENU;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { DestroyMenu(h); }
};
struct Icon {
    using Type = HICON;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { DestroyIcon(h); }
};
template <class T>
struct Gdi {
    using Type = T;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { DeleteObject(h); }
};

}  // namespace handle_traits

using FileHandle = UniqueHandle<handle_traits::File>;
using KernelHandle = UniqueHandle<handle_traits::Kernel>;
using RegKeyHandle = UniqueHandle<handle_traits::RegKey>;
using GlobalMemoryHandle = UniqueHandle<handle_traits::Global>;
using ModuleHandle = UniqueHandle<handle_traits::Module>;
using MemoryDCHandle = UniqueHandle<handle_traits::MemoryDC>;  // from CreateCompatibleDC / CreateDC
using MenuHandle = UniqueHandle<handle_traits::Menu>;
using IconHandle = UniqueHandle<handle_traits::Icon>;
template <class T>
using GdiHandle = UniqueHandle<handle_traits::Gdi<T>>;
using FontHandle = GdiHandle<HFONT>;
using BrushHandle = GdiHandle<HBRUSH>;
using PenHandle = GdiHandle<HPEN>;
using BitmapHandle = GdiHandle<HBITMAP>;
using PaletteHandle = GdiHandle<HPALETTE>;
using RegionHandle = GdiHandle<HRGN>;

// Selects an object into a DC and puts the previous one back.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject()
    {
        if (m_previous)
            SelectObject(m_dc, m_previous);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Selects a palette into a DC (SelectObject refuses palettes) and puts the
// previous one back.
class SelectedPalette {
public:
    SelectedPalette(HDC dc, HPALETTE palette, BOOL background = FALSE)
        : m_dc(dc), m_previous(palette ? SelectPalette(dc, palette, background) : nullptr)
    {
    }
    ~SelectedPalette()
    {
        if (m_previous)
            SelectPalette(m_dc, m_previous, FALSE);
    }
    SelectedPalette(const SelectedPalette&) = delete;
    SelectedPalette& operator=(const SelectedPalette&) = delete;

private:
    HDC m_dc;
    HPALETTE m_previous;
};

// GlobalLock for the scope; nullptr Get() when the lock failed.
template <class T = void>
class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL memory) : m_memory(memory), m_data(memory ? GlobalLock(memory) : nullptr) {}
    ~GlobalLockScope()
    {
        if (m_data)
            GlobalUnlock(m_memory);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    T* Get() const { return static_cast<T*>(m_data); }
    SIZE_T Size() const { return m_memory ? GlobalSize(m_memory) : 0; }

private:
    HGLOBAL m_memory;
    void* m_data;
};
