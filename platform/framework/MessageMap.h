#pragma once
// Message maps: one static table per class, chained to its base class's
// table. Each entry holds a thunk generated for the exact handler named in
// it; a handler whose signature does not fit its entry does not compile.
//
//   BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
//       ON_WM_CREATE()
//       ON_WM_TIMER()
//       ON_COMMAND(ID_FILE_OPEN, OnFileOpen)                 // void OnFileOpen()
//       ON_COMMAND_RANGE(ID_FIRST, ID_LAST, OnPick)          // void OnPick(UINT id)
//       ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateOpen)     // void OnUpdateOpen(CCmdUI*)
//       ON_MESSAGE(WM_USER + 30, OnRegister)                 // LRESULT OnRegister(WPARAM, LPARAM)
//       ON_REGISTERED_MESSAGE(g_refreshMessage, OnRefresh)   // LRESULT OnRefresh(WPARAM, LPARAM)
//   END_MESSAGE_MAP()
#include <windows.h>
#include <commctrl.h>

#include "platform/framework/CDC.h"

class CCmdTarget;
class CCmdUI;
class CWnd;

#define afx_msg

// Notification codes OnCmdMsg is called with besides control notifications.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Filled by OnCmdMsg when it is only asked whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

// What a thunk gets: the message, and for commands the id and the extra
// pointer (the CCmdUI of an update).
struct MessageArgs {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;
    void* pExtra;
};

enum class MessageEntryKind : unsigned char { End, Message, Registered, Command, UpdateCommandUI, Notify };

struct MessageMapEntry {
    MessageEntryKind kind;
    UINT message;            // the window message, or the notification code of a command/notify entry
    const UINT* registered;  // the variable holding a registered message
    UINT idFirst;
    UINT idLast;
    LRESULT (*invoke)(CCmdTarget* target, const MessageArgs& args);
};

struct MessageMap {
    const MessageMap* (*base)();
    const MessageMapEntry* entries;
};

// Implemented with CWnd: the framework's object of a window.
CWnd* CWndFromHandle(HWND wnd);

namespace afx_thunk {

// Declares a thunk template that exists only for the one handler signature
// Sig (written with C as the handler's class); Body calls (p->*F)(...).
// The thunks and the entry macros are tables: laid out by hand.
// clang-format off
#define QV_DEFINE_THUNK(Name, Sig, Body)                                           \
    template <auto F, class S = decltype(F)>                                       \
    struct Name;                                                                   \
    template <auto F, class C>                                                     \
    struct Name<F, Sig> {                                                          \
        static LRESULT Invoke(CCmdTarget* target, const MessageArgs& a)            \
        {                                                                          \
            C* p = static_cast<C*>(target);                                        \
            (void)a;                                                               \
            Body                                                                   \
        }                                                                          \
    };

QV_DEFINE_THUNK(Command, void (C::*)(), (p->*F)(); return 0;)
QV_DEFINE_THUNK(CommandRange, void (C::*)(UINT), (p->*F)(a.nID); return 0;)
QV_DEFINE_THUNK(UpdateUI, void (C::*)(CCmdUI*), (p->*F)(static_cast<CCmdUI*>(a.pExtra)); return 0;)
QV_DEFINE_THUNK(Message, LRESULT (C::*)(WPARAM, LPARAM), return (p->*F)(a.wParam, a.lParam);)
QV_DEFINE_THUNK(Notify, void (C::*)(NMHDR*, LRESULT*),
                LRESULT result = 0; (p->*F)(reinterpret_cast<NMHDR*>(a.lParam), &result); return result;)
QV_DEFINE_THUNK(NotifyRange, void (C::*)(UINT, NMHDR*, LRESULT*),
                LRESULT result = 0; (p->*F)(a.nID, reinterpret_cast<NMHDR*>(a.lParam), &result); return result;)
QV_DEFINE_THUNK(Void, void (C::*)(), (p->*F)(); return 0;)
QV_DEFINE_THUNK(Create, int (C::*)(LPCREATESTRUCTA),
                return (p->*F)(reinterpret_cast<LPCREATESTRUCTA>(a.lParam));)
QV_DEFINE_THUNK(Timer, void (C::*)(UINT_PTR), (p->*F)(a.wParam); return 0;)
QV_DEFINE_THUNK(Size, void (C::*)(UINT, int, int),
                (p->*F)(static_cast<UINT>(a.wParam), (short)LOWORD(a.lParam), (short)HIWORD(a.lParam)); return 0;)
QV_DEFINE_THUNK(CopyData, BOOL (C::*)(CWnd*, COPYDATASTRUCT*),
                return (p->*F)(CWndFromHandle(reinterpret_cast<HWND>(a.wParam)),
                               reinterpret_cast<COPYDATASTRUCT*>(a.lParam));)
QV_DEFINE_THUNK(Focus, void (C::*)(CWnd*), (p->*F)(CWndFromHandle(reinterpret_cast<HWND>(a.wParam))); return 0;)
QV_DEFINE_THUNK(InitMenuPopup, void (C::*)(HMENU, UINT, BOOL),
                (p->*F)(reinterpret_cast<HMENU>(a.wParam), LOWORD(a.lParam), HIWORD(a.lParam) != 0); return 0;)
QV_DEFINE_THUNK(MenuSelect, void (C::*)(UINT, UINT, HMENU),
                (p->*F)(LOWORD(a.wParam), HIWORD(a.wParam), reinterpret_cast<HMENU>(a.lParam)); return 0;)
QV_DEFINE_THUNK(Key, void (C::*)(UINT, UINT, UINT),
                (p->*F)(static_cast<UINT>(a.wParam), LOWORD(a.lParam), HIWORD(a.lParam)); return 0;)
QV_DEFINE_THUNK(BoolVoid, BOOL (C::*)(), return (p->*F)();)
// The colour messages of controls and dialogs: the DC, the control and
// which kind of window asks (CTLCOLOR_EDIT ...); the brush is the result.
QV_DEFINE_THUNK(CtlColor, HBRUSH (C::*)(CDC*, CWnd*, UINT),
                CDC dc(reinterpret_cast<HDC>(a.wParam));
                return reinterpret_cast<LRESULT>((p->*F)(&dc, CWndFromHandle(reinterpret_cast<HWND>(a.lParam)),
                                                         a.message - WM_CTLCOLORMSGBOX));)

#undef QV_DEFINE_THUNK

}  // namespace afx_thunk

#define DECLARE_MESSAGE_MAP()                            \
public:                                                  \
    static const MessageMap* GetThisMessageMap();        \
    const MessageMap* GetMessageMap() const override;    \
                                                         \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }   \
    const MessageMap* theClass::GetThisMessageMap()                                     \
    {                                                                                   \
        using ThisClass [[maybe_unused]] = theClass;                                    \
        using TheBaseClass = baseClass;                                                 \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                               \
            {MessageEntryKind::End, 0, nullptr, 0, 0, nullptr}};                        \
        static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries};     \
        return &map;                                                                    \
    }

#define QV_MESSAGE_ENTRY(msg, thunk, fn) \
    {MessageEntryKind::Message, msg, nullptr, 0, 0, &afx_thunk::thunk<&ThisClass::fn>::Invoke},

#define ON_MESSAGE(message, memberFxn) QV_MESSAGE_ENTRY(message, Message, memberFxn)
#define ON_REGISTERED_MESSAGE(messageVariable, memberFxn)                  \
    {MessageEntryKind::Registered, 0, &(messageVariable), 0, 0,            \
     &afx_thunk::Message<&ThisClass::memberFxn>::Invoke},

#define ON_COMMAND(id, memberFxn)                                           \
    {MessageEntryKind::Command, 0, nullptr, static_cast<UINT>(id), static_cast<UINT>(id), \
     &afx_thunk::Command<&ThisClass::memberFxn>::Invoke},
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn)                        \
    {MessageEntryKind::Command, 0, nullptr, static_cast<UINT>(idFirst), static_cast<UINT>(idLast), \
     &afx_thunk::CommandRange<&ThisClass::memberFxn>::Invoke},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                 \
    {MessageEntryKind::UpdateCommandUI, 0, nullptr, static_cast<UINT>(id), static_cast<UINT>(id), \
     &afx_thunk::UpdateUI<&ThisClass::memberFxn>::Invoke},
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn)              \
    {MessageEntryKind::UpdateCommandUI, 0, nullptr, static_cast<UINT>(idFirst), static_cast<UINT>(idLast), \
     &afx_thunk::UpdateUI<&ThisClass::memberFxn>::Invoke},

// A control's notification through WM_COMMAND: void OnX().
#define ON_CONTROL(code, id, memberFxn)                                     \
    {MessageEntryKind::Command, static_cast<UINT>(code), nullptr, static_cast<UINT>(id), \
     static_cast<UINT>(id), &afx_thunk::Command<&ThisClass::memberFxn>::Invoke},
#define ON_CONTROL_RANGE(code, idFirst, idLast, memberFxn)                  \
    {MessageEntryKind::Command, static_cast<UINT>(code), nullptr, static_cast<UINT>(idFirst), \
     static_cast<UINT>(idLast), &afx_thunk::CommandRange<&ThisClass::memberFxn>::Invoke},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)

// WM_NOTIFY from control id: void OnX(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn)                                      \
    {MessageEntryKind::Notify, static_cast<UINT>(code), nullptr, static_cast<UINT>(id), \
     static_cast<UINT>(id), &afx_thunk::Notify<&ThisClass::memberFxn>::Invoke},
#define ON_NOTIFY_RANGE(code, idFirst, idLast, memberFxn)                   \
    {MessageEntryKind::Notify, static_cast<UINT>(code), nullptr, static_cast<UINT>(idFirst), \
     static_cast<UINT>(idLast), &afx_thunk::NotifyRange<&ThisClass::memberFxn>::Invoke},

// Window messages cracked to the framework's handler signatures.
#define ON_WM_CREATE() QV_MESSAGE_ENTRY(WM_CREATE, Create, OnCreate)             // int OnCreate(LPCREATESTRUCT)
#define ON_WM_DESTROY() QV_MESSAGE_ENTRY(WM_DESTROY, Void, OnDestroy)            // void OnDestroy()
#define ON_WM_CLOSE() QV_MESSAGE_ENTRY(WM_CLOSE, Void, OnClose)                  // void OnClose()
#define ON_WM_PAINT() QV_MESSAGE_ENTRY(WM_PAINT, Void, OnPaint)                  // void OnPaint()
#define ON_WM_TIMER() QV_MESSAGE_ENTRY(WM_TIMER, Timer, OnTimer)                 // void OnTimer(UINT_PTR)
#define ON_WM_SIZE() QV_MESSAGE_ENTRY(WM_SIZE, Size, OnSize)                     // void OnSize(UINT, int, int)
#define ON_WM_COPYDATA() QV_MESSAGE_ENTRY(WM_COPYDATA, CopyData, OnCopyData)     // BOOL OnCopyData(CWnd*, COPYDATASTRUCT*)
#define ON_WM_SETFOCUS() QV_MESSAGE_ENTRY(WM_SETFOCUS, Focus, OnSetFocus)        // void OnSetFocus(CWnd* old)
#define ON_WM_KILLFOCUS() QV_MESSAGE_ENTRY(WM_KILLFOCUS, Focus, OnKillFocus)     // void OnKillFocus(CWnd* next)
#define ON_WM_INITMENUPOPUP() QV_MESSAGE_ENTRY(WM_INITMENUPOPUP, InitMenuPopup, OnInitMenuPopup)
#define ON_WM_MENUSELECT() QV_MESSAGE_ENTRY(WM_MENUSELECT, MenuSelect, OnMenuSelect)
#define ON_WM_KEYDOWN() QV_MESSAGE_ENTRY(WM_KEYDOWN, Key, OnKeyDown)             // void OnKeyDown(UINT, UINT, UINT)
#define ON_WM_KEYUP() QV_MESSAGE_ENTRY(WM_KEYUP, Key, OnKeyUp)
#define ON_WM_CHAR() QV_MESSAGE_ENTRY(WM_CHAR, Key, OnChar)
#define ON_WM_SYSKEYDOWN() QV_MESSAGE_ENTRY(WM_SYSKEYDOWN, Key, OnSysKeyDown)
#define ON_WM_SYSKEYUP() QV_MESSAGE_ENTRY(WM_SYSKEYUP, Key, OnSysKeyUp)
#define ON_WM_QUERYENDSESSION() QV_MESSAGE_ENTRY(WM_QUERYENDSESSION, BoolVoid, OnQueryEndSession)
// HBRUSH OnCtlColor(CDC*, CWnd*, UINT ctlColor), for every WM_CTLCOLOR* message.
#define ON_WM_CTLCOLOR()                                          \
    QV_MESSAGE_ENTRY(WM_CTLCOLORMSGBOX, CtlColor, OnCtlColor)     \
    QV_MESSAGE_ENTRY(WM_CTLCOLOREDIT, CtlColor, OnCtlColor)       \
    QV_MESSAGE_ENTRY(WM_CTLCOLORLISTBOX, CtlColor, OnCtlColor)    \
    QV_MESSAGE_ENTRY(WM_CTLCOLORBTN, CtlColor, OnCtlColor)        \
    QV_MESSAGE_ENTRY(WM_CTLCOLORDLG, CtlColor, OnCtlColor)        \
    QV_MESSAGE_ENTRY(WM_CTLCOLORSCROLLBAR, CtlColor, OnCtlColor)  \
    QV_MESSAGE_ENTRY(WM_CTLCOLORSTATIC, CtlColor, OnCtlColor)
// clang-format on
