#pragma once
// The document of the display emulator: one display session. It holds the
// session's SessionConfig and the path of its session file, finds the named
// device through the session server, connects and disconnects it, registers
// the open session with the API server and runs the 50 ms tick that drives
// the views.
#include "common/DriverLookups.h"
#include "platform/gantrell/Gantrell.h"
#include "common/PathName.h"
#include "common/SessionConfig.h"
#include "platform/framework/COleServerDoc.h"

#include <cstdint>

#pragma pack(push, 1)
// What the API server is told of an open session.
struct DdeRegisterInfo {
    char Title[260];    // the session file's full path, lower case; empty: nothing registered
    char ShortName[2];  // the session's one letter and its terminator
};
#pragma pack(pop)
static_assert(sizeof(DdeRegisterInfo) == 262, "title and short name");

// The views' update hints.
namespace SessionHint {
constexpr LPARAM ConnectFailed = 0;
constexpr LPARAM Disconnected = 1;
constexpr LPARAM Connected = 2;
constexpr LPARAM SettingsChanged = 3;
constexpr LPARAM Repaint = 4;
}  // namespace SessionHint

class CKolvarinDoc : public COleServerDoc {
public:
    CKolvarinDoc();
    ~CKolvarinDoc() override;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCSTR pathName) override;
    BOOL OnSaveDocument(LPCSTR pathName) override;
    void OnCloseDocument() override;
    void DeleteContents() override;

    // The session file moved (the configuration manager renamed it).
    void SetSessionPath(const CString& path);
    BOOL IsSessionLoaded() const { return Config.HostLinkName[0] != '\0'; }
    BOOL IsConnected() const { return Device != 0; }
    GantrellDevice FindDevice(DeviceRecord* record, HostRecord* host, BOOL quiet);
    int GetSessionHostRecord(const DeviceRecord* record, HostRecord* out);
    BOOL Connect();
    void Disconnect();
    void RegisterWithApiServer(BOOL on);
    void UpdateWindowPlacement();
    void UpdateConnectionDescription();
    void Tick();
    void ClearDocument();
    BOOL ChooseAndOpenSessionFile();
    BOOL CanCloseSession();
    // Set while a session file is being opened: a message box of the open
    // runs its own loop, in which nothing may close this document.
    BOOL IsOpening() const { return m_opening; }

    CPathName SessionPath;
    GantrellDevice Device = 0;
    GantrellDriver Driver = 0;
    SessionConfig Config;
    DeviceDescription ConnectionDescription;
    std::int32_t DescriptionFormat = 6189;
    DdeRegisterInfo ApiRegistration = {};
    std::int32_t BlinkTime = 0;

protected:
    // The whole screen, for a container.
    COleServerItem* OnGetEmbeddedItem() override;

    afx_msg void OnSessionConnect();
    afx_msg void OnUpdateSessionConnect(CCmdUI* cmdUI);
    afx_msg void OnSessionDisconnect();
    afx_msg void OnUpdateSessionDisconnect(CCmdUI* cmdUI);
    afx_msg void OnFileOpen();
    // KolvarinDocProperties.cpp
    afx_msg void OnSessionProperties();
    // KolvarinDocMail.cpp
    afx_msg void OnFileSendMail();

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_opening = FALSE;
    BOOL OpenSession(LPCSTR pathName);
    // Reads SessionPath into Config; FALSE leaves an empty document.
    BOOL LoadSession();
    // Writes Config (and the bar state) to SessionPath; FALSE when it failed.
    BOOL StoreSession();
    void SaveLayoutToSession();
};
