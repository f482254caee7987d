/*
 * Works out which module supplies the program's instance and its resources, registers window
 * classes under generated names and shows message boxes. The resource lookup falls back to the
 * instance handle, and that to the executable's own module, so an answer exists even before there
 * is an application object.
 */
#include "platform/framework/AfxGlobals.h"

#include "platform/framework/CString.h"
#include "platform/framework/CWinApp.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace {

HINSTANCE g_resourceHandle = nullptr;

}  // namespace

HINSTANCE AfxGetInstanceHandle()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_hInstance)
        return app->m_hInstance;
    return GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return g_resourceHandle ? g_resourceHandle : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE resources)
{
    g_resourceHandle = resources;
}

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type)
{
    HINSTANCE resources = AfxGetResourceHandle();
    if (FindResourceA(resources, name, type))
        return resources;
    return AfxGetInstanceHandle();
}

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    static std::mutex lock;
    static std::set<std::string> names;  // node-based: the returned pointers stay valid
    char name[96];
    // The name spells out all four attributes, so equal requests share one class and a different
    // cursor or brush gets its own. CS_HREDRAW | CS_VREDRAW, for instance, contributes the 3 in
    // "QvFramework:3:".
    snprintf(name, sizeof name, "QvFramework:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
             static_cast<void*>(background), static_cast<void*>(icon));
    // Held until the name is stored, or two threads could both miss it and register the same
    // class.
    std::lock_guard<std::mutex> guard(lock);
    auto found = names.find(name);
    if (found != names.end())
        return found->c_str();
    WNDCLASSA wc = {};
    wc.style = classStyle;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    // A failed registration is not remembered, so the next call tries again.
    if (!AfxRegisterClass(&wc))
        return nullptr;
    return names.insert(name).first->c_str();
}

BOOL AfxRegisterClass(WNDCLASSA* windowClass)
{
    WNDCLASSA existing;
    // Registering a name twice for one module fails in Win32, so a class already there counts as
    // success, whatever its attributes.
    if (GetClassInfoA(windowClass->hInstance, windowClass->lpszClassName, &existing))
        return TRUE;
    return RegisterClassA(windowClass) != 0;
}

int AfxMessageBox(LPCSTR text, UINT type, UINT helpId)
{
    CWinApp* app = AfxGetApp();
    if (app)
        return app->DoMessageBox(text, type, helpId);
    return MessageBoxA(nullptr, text, nullptr, type | MB_TASKMODAL);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
    CString text;
    if (!text.LoadString(promptId)) {
        MessageBeep(type & MB_ICONMASK);
        return 0;
    }
    // The default help id of -1 stands for the prompt's own id.
    return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}

UINT AfxIdleUpdateCmdUIMessage()
{
    static const UINT message = RegisterWindowMessageA("QvFramework:IdleUpdateCmdUI");
    return message;
}
