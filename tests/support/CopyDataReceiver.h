#pragma once
// A hidden window of the test process that collects the WM_COPYDATA
// replies a program under test sends it.
#include <windows.h>

#include <string>
#include <vector>

class CopyDataReceiver {
public:
    struct Packet {
        ULONG_PTR kind;
        std::string data;
    };

    CopyDataReceiver();
    ~CopyDataReceiver();
    CopyDataReceiver(const CopyDataReceiver&) = delete;
    CopyDataReceiver& operator=(const CopyDataReceiver&) = delete;

    HWND Handle() const { return m_wnd; }
    // Waits (dispatching messages) until at least count packets arrived.
    bool WaitFor(size_t count, DWORD timeoutMs = 10000);
    const std::vector<Packet>& Packets() const { return m_packets; }
    void Clear() { m_packets.clear(); }

private:
    static LRESULT CALLBACK WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_wnd = nullptr;
    std::vector<Packet> m_packets;
};
