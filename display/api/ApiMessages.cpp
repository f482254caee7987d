/*
 * Turns the registered message names into numbers and decides which window a request goes to. The
 * numbers are registered once and the dispatch table is built from them on first use, so asking
 * for a target also registers the names if nothing has done so yet.
 */
#include "display/api/ApiMessages.h"

const ApiMessageNumbers& ApiMessages()
{
    // The struct is filled by position, and every field is a UINT, so the names must stay in the
    // order of ApiMessageNumbers; a swap would compile and mix up two messages.
    static const ApiMessageNumbers numbers = {
        RegisterWindowMessageA("QMRStr:QuorvinAPI"),
        RegisterWindowMessageA("QMRStr:QuorvinIdle"),
        RegisterWindowMessageA("QMRStr:QuorvinHostUpdate"),
        RegisterWindowMessageA("QMRStr:QuorvinHostKey"),
        RegisterWindowMessageA("QMRStr:QuorvinRefreshKey"),
        RegisterWindowMessageA("QMRStr:QuorvinFlushMessageQueue"),
        RegisterWindowMessageA("QMRStr:QuorvinGantrellRefresh"),
        RegisterWindowMessageA("QMRStr:QuorvinRC2Off"),
        RegisterWindowMessageA("QMRStr:QuorvinOff2RC"),
        RegisterWindowMessageA("QMRStr:QuorvinGetCursor"),
        RegisterWindowMessageA("QMRStr:QuorvinSetCursor"),
        RegisterWindowMessageA("QMRStr:QuorvinGetScreen"),
        RegisterWindowMessageA("QMRStr:QuorvinGetSI"),
        RegisterWindowMessageA("QMRStr:QuorvinGetDim"),
        RegisterWindowMessageA("QMRStr:QuorvinGetBlock"),
        RegisterWindowMessageA("QMRStr:QuorvinSetBlock"),
    };
    return numbers;
}

const ApiDispatchRow* ApiDispatchTable()
{
    static const ApiDispatchRow* const table = [] {
        const ApiMessageNumbers& m = ApiMessages();
        // Api, RefreshKey, FlushMessageQueue and GantrellRefresh have no row, so a request naming
        // one of them gets ApiTarget::None.
        static const ApiDispatchRow rows[] = {
            {m.Idle, ApiTarget::Frame},    {m.HostUpdate, ApiTarget::View}, {m.HostKey, ApiTarget::View},
            {m.RC2Off, ApiTarget::View},   {m.Off2RC, ApiTarget::View},     {m.GetCursor, ApiTarget::View},
            {m.SetCursor, ApiTarget::View}, {m.GetScreen, ApiTarget::View},  {m.GetSI, ApiTarget::View},
            {m.GetDim, ApiTarget::View},   {m.GetBlock, ApiTarget::View},   {m.SetBlock, ApiTarget::View},
            {0, ApiTarget::None},
        };
        return rows;
    }();
    return table;
}

int ApiDispatchTarget(UINT message)
{
    int target = ApiTarget::None;
    // RegisterWindowMessageA returns 0 on failure, so a row can hold 0; without this test message
    // 0 would find that row's target.
    if (message == 0)
        return target;
    // The end needs both fields to be zero. A row whose registration failed still has a target and
    // is stepped over instead of ending the search.
    for (const ApiDispatchRow* row = ApiDispatchTable(); row->Message != 0 || row->Target != 0; ++row) {
        if (row->Message == message)
            target = row->Target;
    }
    return target;
}
