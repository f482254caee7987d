#pragma once
// Base of every object that takes commands: windows, the application and,
// later, documents. OnCmdMsg looks a command up in the object's message map
// chain; routing classes override it to pass commands on.
#include "platform/framework/MessageMap.h"

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra is the CCmdUI) or a
    // control notification code. With handlerInfo set, only reports whether
    // a handler exists and calls nothing. TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo);

    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

protected:
    // The first entry of the map chain (derived class first) for a window
    // message, or nullptr.
    const MessageMapEntry* FindMessageEntry(UINT message) const;
    // The first notify entry for a WM_NOTIFY code from control id.
    const MessageMapEntry* FindNotifyEntry(UINT code, UINT id) const;
};
