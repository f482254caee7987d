// The AS/400 systems (remote LUs) that the PC attaches to through SNA
// Server, with their sign-on data and the default one, kept in the SNA node
// file QELSNAS.INI in the Windows directory; QELSNAS.BAK holds the file as
// it was before the last rewrite. The password is kept scrambled in the
// file, in clear text in memory only, and never traced.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/framework/CString.h"

// What the node file's reader keeps of each text.
constexpr int kRemoteLuMax = 8;
constexpr int kUserIdMax = 10;
constexpr int kPasswordMax = 10;

struct RemoteNode {
    uint16_t Tag = 0x9042;
    char RemoteLU[kRemoteLuMax + 1] = {};
    char UserID[kUserIdMax + 1] = {};
    char Password[kPasswordMax + 1] = {};   // clear text
    int32_t ShowSignon = 0;                  // 1: prompt for the sign-on when connecting
};

class CRemoteNodeList {
public:
    CRemoteNodeList() = default;
    ~CRemoteNodeList() = default;
    CRemoteNodeList(const CRemoteNodeList&) = delete;
    CRemoteNodeList& operator=(const CRemoteNodeList&) = delete;

    static void GetConfigPath(CString& path);
    static void GetBackupPath(CString& path);

    // Replaces the list with the file's nodes; returns the file's
    // NumRemoteNodes (nodes end early at an empty RemoteLU).
    int ReadConfig(CString& localLu);
    // Nothing to write: TRUE. Otherwise the file becomes the backup and is
    // written anew; FALSE for an empty list (only the backup is left) or a
    // failed write, after which the caller puts the backup back.
    BOOL WriteConfig(const CString& localLu);
    // Puts the backup back in place of the file, when there is one.
    void RestoreConfig();

    // The first node of exactly that RemoteLU, or NULL.
    RemoteNode* FindNode(const char* name) const;
    // A new node at the end, each text cut to what the reader keeps; NULL
    // without a name.
    RemoteNode* AddNode(const char* remoteLu, const char* userId, const char* password, int showSignon);
    BOOL RemoveNode(int index);
    void RemoveAll();

    int GetCount() const { return static_cast<int>(m_nodes.size()); }
    // NULL outside 0 .. GetCount() - 1.
    RemoteNode* GetAt(int index) const;

    // 0-based index of the default system.
    int m_DefRemote = 0;
    // Changes not yet written; the pages set it when they edit a node.
    int m_Dirty = 0;

    // The profile write every key goes through: WritePrivateProfileString
    // unless a test puts a failing one in its place. Returns the previous.
    using ProfileWriter = BOOL(WINAPI*)(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
    static ProfileWriter SetProfileWriter(ProfileWriter writer);

private:
    std::vector<std::unique_ptr<RemoteNode>> m_nodes;
};
