#pragma once
// The framework's global functions: the application object, the module
// handles and the window classes the framework registers.
#include <windows.h>

class CWinApp;

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();

// Where strings, dialogs, menus and bitmaps come from: the program itself
// unless a language resource DLL was made current with AfxSetResourceHandle.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);
// The module that holds a resource: the current resource handle when it has
// it, else the program, so a language DLL needs to carry only what differs.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);

// Registers (once) a window class whose procedure is DefWindowProc and
// returns its name; the framework binds each window to its object when it
// is created, whatever its class.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);
BOOL AfxRegisterClass(WNDCLASSA* windowClass);

// Message boxes captioned with the application's name.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

// Sent (not posted) at idle time to every descendant of the main window so
// that control bars update their items; wParam TRUE disables items without
// a handler.
UINT AfxIdleUpdateCmdUIMessage();
