/*
 * Starts the demo program by creating its frame, showing it and, if asked, queuing the options
 * command.
 */
#include "tests/framework/demo/DemoApp.h"

#include "tests/framework/demo/DemoFrame.h"
#include "tests/framework/demo/DemoIds.h"

#include <cstring>

namespace {

DemoApp theApp;

}  // namespace

BOOL DemoApp::InitInstance()
{
    auto frame = new DemoFrame;
    m_pMainWnd = frame;
    if (!frame->LoadFrame(IDR_DEMOFRAME, WS_OVERLAPPEDWINDOW)) {
        // Keeps no pointer to a frame that has no window.
        m_pMainWnd = nullptr;
        return FALSE;
    }
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    // Posted, not sent, so InitInstance returns before the modal dialog opens.
    if (m_lpCmdLine && strstr(m_lpCmdLine, "/options"))
        frame->PostMessage(WM_COMMAND, ID_DEMO_OPTIONS);
    return TRUE;
}
