/*
 * Packets arrive while the creating thread handles messages: WindowProc finds its object through
 * the window's user data and appends a copy to the list. WaitFor runs that message loop in short
 * turns and watches the list's size, so the thread that created the object must also do the
 * waiting.
 */
#include "CopyDataReceiver.h"

#include "TestProcess.h"

namespace {

const char kClassName[] = "QvTestSupport:Receiver";

}  // namespace

CopyDataReceiver::CopyDataReceiver()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &CopyDataReceiver::WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);  // fails harmlessly when already there
    m_wnd = CreateWindowA(kClassName, "receiver", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    if (m_wnd)
        SetWindowLongPtrA(m_wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CopyDataReceiver::~CopyDataReceiver()
{
    if (m_wnd)
        DestroyWindow(m_wnd);
}

LRESULT CALLBACK CopyDataReceiver::WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA && lParam) {
        auto self = reinterpret_cast<CopyDataReceiver*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
        auto copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (self) {
            // The sender's buffer is valid only while this message is being handled, so the bytes
            // are copied by count; zero bytes inside or at the end are kept.
            self->m_packets.push_back(
                Packet{copy->dwData, copy->lpData ? std::string(static_cast<const char*>(copy->lpData), copy->cbData)
                                                  : std::string()});
        }
        return TRUE;
    }
    return DefWindowProcA(wnd, message, wParam, lParam);
}

bool CopyDataReceiver::WaitFor(size_t count, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (m_packets.size() < count) {
        if (GetTickCount() - start >= timeoutMs)
            return false;
        PumpMessagesFor(20);
    }
    return true;
}
