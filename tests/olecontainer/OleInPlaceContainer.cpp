// A small OLE container that activates the display emulator's object in
// place, in a frame window of its own: it makes the object by its class id
// in a temporary storage, asks it to become UI active at a fixed place of
// its site window, and waits. When the object ends its UI activation (ESC)
// the container ends its in-place activation, closes it and exits. Every
// step goes to the result file as "name=value" lines.
//
//   oleinplace.exe <result file>
#include "InPlaceSite.h"
#include "display/document/KolvarinClassId.h"
#include "platform/win32/ComPtr.h"

#include <ole2.h>

#include <cstdio>
#include <string>

namespace {

const char FrameClass[] = "QvInPlaceContainer";
// The container gives up when nobody ends the activation.
constexpr UINT GiveUpTimer = 1;
constexpr UINT GiveUpMs = 90000;

FILE* g_result = nullptr;
IOleObject* g_object = nullptr;
InPlaceSite* g_site = nullptr;

void Report(const char* name, const std::string& value)
{
    std::fprintf(g_result, "%s=%s\r\n", name, value.c_str());
    std::fflush(g_result);
}

HRESULT ReportResult(const char* name, HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
    Report(name, text);
    return hr;
}

// Ends the in-place activation, lets the object go and closes the frame.
void Finish(HWND frame)
{
    if (g_object) {
        if (IOleInPlaceObject* inPlace = g_site ? g_site->InPlaceObject() : nullptr)
            ReportResult("inplacedeactivate", inPlace->InPlaceDeactivate());
        ReportResult("close", g_object->Close(OLECLOSE_NOSAVE));
        g_object->SetClientSite(nullptr);
        g_object->Release();
        g_object = nullptr;
    }
    DestroyWindow(frame);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case InPlaceSite::UIDeactivatedMessage:
        Finish(window);
        return 0;
    case WM_TIMER:
        Report("gaveup", "yes");
        Finish(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || !(g_result = std::fopen(argv[1], "wb")))
        return 2;
    if (FAILED(ReportResult("oleinit", OleInitialize(nullptr))))
        return 1;
    WNDCLASSA frameClass = {};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = GetModuleHandleA(nullptr);
    frameClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    frameClass.lpszClassName = FrameClass;
    RegisterClassA(&frameClass);
    HMENU ownMenu = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 1, "E&xit");
    AppendMenuA(ownMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    HWND frame = CreateWindowExA(0, FrameClass, "OLE In-Place Container", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0,
                                 0, 760, 560, nullptr, ownMenu, frameClass.hInstance, nullptr);
    HWND siteWindow = CreateWindowExA(WS_EX_CLIENTEDGE, "STATIC", nullptr,
                                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, frame,
                                      nullptr, frameClass.hInstance, nullptr);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    SetForegroundWindow(frame);
    {
        InPlaceSite site(frame, siteWindow, ownMenu, Report);
        g_site = &site;
        RECT client;
        GetClientRect(frame, &client);
        MoveWindow(siteWindow, 0, 0, client.right, client.bottom, TRUE);

        ComPtr<IStorage> storage;
        ReportResult("storage", StgCreateDocfile(nullptr,
                                                 STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE |
                                                     STGM_DELETEONRELEASE,
                                                 0, storage.Receive()));
        if (storage &&
            SUCCEEDED(ReportResult("create", OleCreate(CLSID_KolvarinDoc, IID_IOleObject, OLERENDER_NONE, nullptr,
                                                       &site, storage.Get(),
                                                       reinterpret_cast<void**>(&g_object)))) &&
            SUCCEEDED(ReportResult("run", OleRun(g_object)))) {
            g_object->SetHostNames(L"OLE In-Place Container", L"Session");
            OleSetContainedObject(g_object, TRUE);
            ReportResult("doverb",
                         g_object->DoVerb(OLEIVERB_UIACTIVATE, nullptr, &site, 0, siteWindow, &site.Position));
            HWND active = nullptr;
            if (IOleInPlaceObject* inPlace = site.InPlaceObject(); inPlace && SUCCEEDED(inPlace->GetWindow(&active)))
                Report("objectwindow", active && IsChild(siteWindow, active) ? "in site" : "elsewhere");
            Report("ready", "yes");
            SetTimer(frame, GiveUpTimer, GiveUpMs, nullptr);
            MSG msg;
            while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        } else {
            Finish(frame);
        }
        if (g_object)
            Finish(frame);
        g_site = nullptr;
    }
    OleUninitialize();
    Report("done", "yes");
    std::fclose(g_result);
    return 0;
}
