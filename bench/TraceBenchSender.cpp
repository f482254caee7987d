// trace_bench_sender <sender number> <line count> <ready event> <go event>
//
// One tracing program of the benchmark: finds the viewer as every program
// does at its start, says it is ready, waits for the go, then traces its
// lines through the common trace client as fast as the viewer takes them.
#include "common/TraceClient.h"

#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (__argc < 5)
        return 2;
    const int sender = std::atoi(__argv[1]);
    const int count = std::atoi(__argv[2]);
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, __argv[3]);
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, __argv[4]);
    if (!ready || !go)
        return 3;
    TraceDetect(TraceSourceDisplay);
    if (!TraceEnabled())
        return 4;
    SetEvent(ready);
    if (WaitForSingleObject(go, 60000) != WAIT_OBJECT_0)
        return 5;
    for (int line = 0; line < count; ++line)
        TracePrintf("SENDER %d LINE %d", sender, line);
    CloseHandle(ready);
    CloseHandle(go);
    return 0;
}
