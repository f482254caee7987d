// A MAPI32.DLL that is no mail system: it exports nothing a client asks for.
#include <windows.h>

extern "C" __declspec(dllexport) int NotAMailSystem()
{
    return 0;
}
