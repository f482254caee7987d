// QRAPIDDE.DLL, a test stand-in for the maker's DDE server: it imports
// QRAPIDLL.DLL, so loading it brings the API server and its windows in.
#include "platform/apiserver/ApiServerLog.h"

extern "C" __declspec(dllimport) void WINAPI QrApiAttach();

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        QrApiAttach();
    return TRUE;
}
