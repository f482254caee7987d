/*
 * Finds handlers in static tables chained from the most derived class to this one, and the first
 * match wins, so a derived entry hides its base's. The lookups share FindEntry and differ in their
 * test; OnCmdMsg also invokes what it finds.
 */
#include "platform/framework/CCmdTarget.h"

#include "platform/framework/CCmdUI.h"

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    // The root of each chain: no entries and no base, which ends the walk.
    static const MessageMapEntry entries[] = {{MessageEntryKind::End, 0, nullptr, 0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace {

// A table has no length, so its End entry is what stops the inner loop.
template <class Match>
const MessageMapEntry* FindEntry(const MessageMap* map, Match match)
{
    for (; map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->kind != MessageEntryKind::End; ++entry) {
            if (match(*entry))
                return entry;
        }
    }
    return nullptr;
}

}  // namespace

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message) const
{
    return FindEntry(GetMessageMap(), [message](const MessageMapEntry& e) {
        // A registered message gets its number at run time, so the entry is read through a
        // pointer; zero means no number and never matches.
        return (e.kind == MessageEntryKind::Message && e.message == message) ||
               (e.kind == MessageEntryKind::Registered && *e.registered != 0 && *e.registered == message);
    });
}

const MessageMapEntry* CCmdTarget::FindNotifyEntry(UINT code, UINT id) const
{
    return FindEntry(GetMessageMap(), [code, id](const MessageMapEntry& e) {
        return e.kind == MessageEntryKind::Notify && e.message == code && id >= e.idFirst && id <= e.idLast;
    });
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    const bool update = nCode == CN_UPDATE_COMMAND_UI;
    const MessageMapEntry* entry = FindEntry(GetMessageMap(), [&](const MessageMapEntry& e) {
        if (nID < e.idFirst || nID > e.idLast)
            return false;
        if (update)
            return e.kind == MessageEntryKind::UpdateCommandUI;
        return e.kind == MessageEntryKind::Command && e.message == static_cast<UINT>(nCode);
    });
    if (!entry)
        return FALSE;
    // A query stops here without running the handler; CCmdUI::DoUpdate uses this to decide whether
    // an item is enabled.
    if (handlerInfo) {
        handlerInfo->pTarget = this;
        return TRUE;
    }
    // The id sits in the low word and the code in the high word: id 0x8001 with code 1 gives
    // 0x00018001.
    const MessageArgs args = {WM_COMMAND, MAKEWPARAM(nID, nCode), 0, nID, pExtra};
    entry->invoke(this, args);
    return TRUE;
}
