/*
 * Reads, edits and writes a list of remote nodes kept in an ini file in the Windows directory. The
 * list owns its nodes, holds their passwords readable in memory and scrambles them on the way to
 * the file. Edits set m_Dirty, ReadConfig and a completed WriteConfig clear it, and WriteConfig
 * does nothing while it is clear. WriteConfig first renames the old file to the backup and then
 * writes a new one, so after a failed write the caller can put the old file back with
 * RestoreConfig.
 */
#include "config/manager/RemoteNodeList.h"

#include <cstdio>
#include <cstring>

#include "common/DriverLookups.h"
#include "common/PasswordScrambler.h"
#include "common/TraceClient.h"
#include "config/manager/RecordText.h"

namespace {

const char kGeneral[] = "General";
// Writes go through this pointer, shared by all lists, so that SetProfileWriter can put another
// writer in place; null there brings back the Windows function.
CRemoteNodeList::ProfileWriter g_write = WritePrivateProfileStringA;

CString WindowsFile(const char* name)
{
    char dir[MAX_PATH] = {};
    UINT n = GetWindowsDirectoryA(dir, MAX_PATH);
    CString path(n > 0 && n < MAX_PATH ? dir : "");
    // A Windows directory that is a drive root already ends with a backslash; others need one
    // before the file name.
    if (path.IsEmpty() || path[path.GetLength() - 1] != '\\')
        path += "\\";
    path += name;
    return path;
}

bool Exists(const CString& path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

CString ConnectionSection(int index)
{
    CString section;
    section.Format("Connection%d", index);
    return section;
}

}  // namespace

CRemoteNodeList::ProfileWriter CRemoteNodeList::SetProfileWriter(ProfileWriter writer)
{
    ProfileWriter previous = g_write;
    g_write = writer ? writer : WritePrivateProfileStringA;
    return previous;
}

void CRemoteNodeList::GetConfigPath(CString& path)
{
    path = WindowsFile("QELSNAS.INI");
}

void CRemoteNodeList::GetBackupPath(CString& path)
{
    path = WindowsFile("QELSNAS.BAK");
}

RemoteNode* CRemoteNodeList::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_nodes[static_cast<size_t>(index)].get() : nullptr;
}

RemoteNode* CRemoteNodeList::FindNode(const char* name) const
{
    if (!name)
        return nullptr;
    // The comparison is exact, case included, and the first of several equal names wins. AddNode
    // cuts a long name to the field, so the uncut name does not match.
    for (const auto& node : m_nodes)
        if (std::strcmp(node->RemoteLU, name) == 0)
            return node.get();
    return nullptr;
}

RemoteNode* CRemoteNodeList::AddNode(const char* remoteLu, const char* userId, const char* password, int showSignon)
{
    if (!remoteLu)
        return nullptr;
    auto node = std::make_unique<RemoteNode>();
    SetFieldText(node->RemoteLU, remoteLu);
    SetFieldText(node->UserID, userId);
    SetFieldText(node->Password, password);
    node->ShowSignon = showSignon;
    m_nodes.push_back(std::move(node));
    m_Dirty = 1;
    // The node is allocated on its own, so this pointer stays valid when the vector grows, until
    // the node is removed.
    return m_nodes.back().get();
}

BOOL CRemoteNodeList::RemoveNode(int index)
{
    if (!GetAt(index))
        return FALSE;
    // The node before the removed default becomes the default.
    if (m_DefRemote >= index)
        --m_DefRemote;
    // The count still includes the node about to go. With default 2, removing node 1 gives 1, the
    // same node at its new index; with default 0, removing node 0 gives -1, reset to 0.
    if (m_DefRemote < 0 || m_DefRemote >= GetCount())
        m_DefRemote = 0;
    m_nodes.erase(m_nodes.begin() + index);
    m_Dirty = 1;
    return TRUE;
}

void CRemoteNodeList::RemoveAll()
{
    if (!m_nodes.empty())
        m_Dirty = 1;
    m_nodes.clear();
}

int CRemoteNodeList::ReadConfig(CString& localLu)
{
    RemoveAll();
    CString path;
    GetConfigPath(path);
    TracePrintf("QELCFG - Read config file path = \"%s\"\n", static_cast<LPCSTR>(path));

    char text[260] = {};
    GetPrivateProfileStringA(kGeneral, "LocalLU", "", text, sizeof text, path);
    localLu = text;

    const int count = static_cast<int>(GetPrivateProfileIntA(kGeneral, "NumRemoteNodes", 0, path));
    for (int i = 0; i < count; ++i) {
        CString section = ConnectionSection(i);
        char remoteLu[kRemoteLuMax + 1] = {};
        char userId[kUserIdMax + 1] = {};
        char password[kPasswordMax + 1] = {};
        GetPrivateProfileStringA(section, "RemoteLU", "", remoteLu, sizeof remoteLu, path);
        // An empty RemoteLU ends the list, even when NumRemoteNodes promises more sections.
        if (!remoteLu[0])
            break;
        GetPrivateProfileStringA(section, "UserID", "", userId, sizeof userId, path);
        GetPrivateProfileStringA(section, "Password", "", password, sizeof password, path);
        UnscramblePassword(password);
        int showSignon = static_cast<int>(GetPrivateProfileIntA(section, "ShowSignon", 0, path));
        AddNode(remoteLu, userId, password, showSignon);
        // The node has its own copy by now; the readable password must not linger on the stack.
        SecureZeroMemory(password, sizeof password);
    }

    const int defRemote = static_cast<int>(GetPrivateProfileIntA(kGeneral, "DefRemote", 0, path));
    m_DefRemote = defRemote >= 0 && defRemote < count ? defRemote : 0;
    // Comes last, since AddNode above sets m_Dirty for nodes that were only read.
    m_Dirty = 0;
    return count;
}

BOOL CRemoteNodeList::WriteConfig(const CString& localLu)
{
    if (!m_Dirty)
        return TRUE;
    CString path, backup;
    GetConfigPath(path);
    GetBackupPath(backup);
    TracePrintf("QELCFG - Write config file path = \"%s\"\n", static_cast<LPCSTR>(path));

    // The backup must be free before the file can take its place; a file that
    // cannot become the backup is left as it is.
    if (Exists(backup) && FileDelete(backup) != 0)
        return FALSE;
    if (Exists(path) && FileRename(path, backup) != 0)
        return FALSE;
    if (m_nodes.empty())
        return FALSE;

    auto write = [&path](const char* section, const char* key, const char* value) {
        return g_write(section, key, value, path) != FALSE;
    };
    auto writeNumber = [&write](const char* section, const char* key, unsigned value) {
        char text[16];
        std::snprintf(text, sizeof text, "%u", value);
        return write(section, key, text);
    };

    if (!write(kGeneral, "LocalLU", localLu))
        return FALSE;
    int index = 0;
    for (const auto& node : m_nodes) {
        CString section = ConnectionSection(index++);
        // Scrambling works in place, so it is done on a copy; the node keeps the readable
        // password.
        char scrambled[kPasswordMax + 1];
        std::memcpy(scrambled, node->Password, sizeof scrambled);
        ScramblePassword(scrambled);
        const bool written = write(section, "RemoteLU", node->RemoteLU) && write(section, "UserID", node->UserID) &&
                             write(section, "Password", scrambled) &&
                             writeNumber(section, "ShowSignon", static_cast<unsigned>(node->ShowSignon));
        if (!written)
            return FALSE;
    }
    // The count follows the sections: a write that fails earlier leaves a new file without
    // NumRemoteNodes, which ReadConfig takes as 0 nodes.
    char number[16];
    std::snprintf(number, sizeof number, "%d", GetCount());
    if (!write(kGeneral, "NumRemoteNodes", number))
        return FALSE;
    std::snprintf(number, sizeof number, "%d", m_DefRemote);
    if (!write(kGeneral, "DefRemote", number))
        return FALSE;
    m_Dirty = 0;
    return TRUE;
}

void CRemoteNodeList::RestoreConfig()
{
    CString path, backup;
    GetConfigPath(path);
    GetBackupPath(backup);
    TracePrintf("QELCFG - Restore config file path = \"%s\"\n", static_cast<LPCSTR>(backup));
    if (!Exists(backup))
        return;
    // The file written last has to go first so that the backup can take its name; without a backup
    // it is left alone.
    if (Exists(path))
        FileDelete(path);
    FileRename(backup, path);
}
