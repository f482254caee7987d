/*
 * Sends File New and File Open to the first registered template, keeps the recent-file list and
 * writes the shell's file associations. The manager registers itself on construction so that
 * documents can reach it through AfxGetDocManager. LoadStdProfileSettings has to run before paths
 * can be added to the recent list, because the limit starts at zero. Later changes to the list go
 * to the profile at once, and the menu is rebuilt from the list in memory.
 */
#include "platform/framework/CDocManager.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/DocViewIds.h"
#include "platform/framework/FrameworkIds.h"

#include <commdlg.h>

#include <algorithm>
#include <string>

namespace {

CDocManager* g_docManager = nullptr;

const char kRecentSection[] = "Recent File List";

}  // namespace

CDocManager* AfxGetDocManager()
{
    return g_docManager;
}

CDocManager::CDocManager()
{
    g_docManager = this;
}

CDocManager::~CDocManager()
{
    // A manager constructed later has taken over the pointer, and destroying this one must not
    // clear that registration.
    if (g_docManager == this)
        g_docManager = nullptr;
}

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate)
{
    m_templates.emplace_back(docTemplate);
}

CDocTemplate* CDocManager::GetFirstTemplate() const
{
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

void CDocManager::OnFileNew()
{
    // A null path asks the template for a new, empty document. Without a template the command does
    // nothing.
    if (CDocTemplate* docTemplate = GetFirstTemplate())
        docTemplate->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString fileName;
    if (!DoPromptFileName(fileName, AFX_IDS_OPENFILE, TRUE, GetFirstTemplate()))
        return;
    OpenDocumentFile(fileName);
}

CDocument* CDocManager::OpenDocumentFile(LPCSTR pathName)
{
    CDocTemplate* docTemplate = GetFirstTemplate();
    if (!docTemplate)
        return nullptr;
    return docTemplate->OpenDocumentFile(pathName);
}

BOOL CDocManager::SaveAllModified()
{
    // The first refusal ends the walk, so documents of earlier templates may already have been
    // saved when this returns FALSE.
    for (const auto& docTemplate : m_templates) {
        if (!docTemplate->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL endSession)
{
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments(endSession);
}

// Builds the filter list, offers the incoming fileName as the initial choice and runs the open or
// save dialog. fileName is overwritten only when the user confirms, so after Cancel the caller
// still has its old value.
BOOL CDocManager::DoPromptFileName(CString& fileName, UINT titleId, BOOL open, CDocTemplate* docTemplate)
{
    // "name (*.ext)", "*.ext", then every file.
    std::string filter;
    CString defaultExt;
    if (docTemplate) {
        CString name;
        CString ext;
        // Both strings are needed for the template's own entry; if either is missing, only the
        // entry for every file is offered. An extension string of ".txt" gives the pattern
        // "*.txt".
        if (docTemplate->GetDocString(name, CDocTemplate::filterName) &&
            docTemplate->GetDocString(ext, CDocTemplate::filterExt)) {
            filter += name.str();
            filter += '\0';
            filter += '*';
            filter += ext.str();
            filter += '\0';
            // The dialog expects the default extension without its dot, so ".txt" becomes "txt".
            // The length test keeps an empty string from being indexed.
            defaultExt = ext.Mid(ext.GetLength() > 0 && ext[0] == '.' ? 1 : 0);
        }
    }
    CString all;
    all.LoadString(AFX_IDS_ALLFILTER);
    filter += all.str();
    filter += '\0';
    filter += "*.*";
    filter += '\0';
    // Each label and each pattern ends in a null, and this extra one ends the whole list. The text
    // is built in a std::string because it keeps embedded nulls.
    filter += '\0';

    CString title;
    title.LoadString(titleId);
    char file[MAX_PATH] = {};
    // Copies at most MAX_PATH - 1 characters and terminates them, so a longer suggestion is cut to
    // fit the buffer.
    lstrcpynA(file, fileName, sizeof file);

    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    CWinApp* app = AfxGetApp();
    ofn.hwndOwner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = title.IsEmpty() ? nullptr : static_cast<LPCSTR>(title);
    ofn.lpstrDefExt = defaultExt.IsEmpty() ? nullptr : static_cast<LPCSTR>(defaultExt);
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | (open ? OFN_FILEMUSTEXIST : OFN_PATHMUSTEXIST);
    const BOOL chosen = open ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
    if (!chosen)
        return FALSE;
    fileName = file;
    return TRUE;
}

CString CDocManager::ProfileName() const
{
    CWinApp* app = AfxGetApp();
    CString name = app && app->m_pszAppName ? app->m_pszAppName : "";
    return name + ".ini";
}

void CDocManager::LoadStdProfileSettings(UINT count)
{
    // The limit cannot exceed the range of menu command ids, since each entry needs an id of its
    // own.
    m_recentCount = std::min<UINT>(count, ID_FILE_MRU_FILE16 - ID_FILE_MRU_FILE1 + 1);
    m_recentFiles.clear();
    const CString profile = ProfileName();
    for (UINT i = 0; i < m_recentCount; ++i) {
        char key[16];
        wsprintfA(key, "File%u", i + 1);
        char path[MAX_PATH] = {};
        GetPrivateProfileStringA(kRecentSection, key, "", path, sizeof path, profile);
        // Missing or empty keys are skipped and the list closes up. With only File1 and File3
        // present, the two paths get indexes 0 and 1.
        if (path[0])
            m_recentFiles.emplace_back(path);
    }
}

void CDocManager::AddToRecentFileList(LPCSTR pathName)
{
    if (m_recentCount == 0 || !pathName || !*pathName)
        return;
    // Removing an equal path first, ignoring case, moves a reopened file to the front instead of
    // listing it twice. With a limit of 3 and the list A, B, C, adding b gives b, A, C; adding D
    // to the original list gives D, A, B and drops C.
    auto same = [&](const CString& file) { return file.CompareNoCase(pathName) == 0; };
    m_recentFiles.erase(std::remove_if(m_recentFiles.begin(), m_recentFiles.end(), same), m_recentFiles.end());
    m_recentFiles.insert(m_recentFiles.begin(), CString(pathName));
    if (m_recentFiles.size() > m_recentCount)
        m_recentFiles.resize(m_recentCount);
    SaveRecentFiles();
}

void CDocManager::RenameRecentFile(LPCSTR oldPathName, LPCSTR newPathName)
{
    if (!oldPathName || !newPathName || !*newPathName)
        return;
    BOOL changed = FALSE;
    for (CString& file : m_recentFiles) {
        if (file.CompareNoCase(oldPathName) == 0) {
            file = newPathName;
            changed = TRUE;
        }
    }
    // The profile is written only when an entry matched; an unknown old path changes nothing.
    if (changed)
        SaveRecentFiles();
}

void CDocManager::SaveRecentFiles() const
{
    const CString profile = ProfileName();
    for (UINT i = 0; i < m_recentCount; ++i) {
        char key[16];
        wsprintfA(key, "File%u", i + 1);
        // A null value deletes the key. With a limit of 4 and two files, File3 and File4 are
        // removed, so old entries do not come back at the next load.
        WritePrivateProfileStringA(kRecentSection, key, i < m_recentFiles.size() ? m_recentFiles[i] : nullptr,
                                   profile);
    }
}

CString CDocManager::GetRecentFile(UINT index) const
{
    return index < m_recentFiles.size() ? m_recentFiles[index] : CString();
}

void CDocManager::OnUpdateRecentFileMenu(CCmdUI* cmdUI)
{
    HMENU menu = cmdUI->m_hMenu;
    if (!menu)
        return;
    // Clearing the whole id range first keeps repeated updates from piling up items. The new ones
    // go in at m_nIndex, which must therefore be the position of the first recent-file item.
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE16; ++id)
        DeleteMenu(menu, id, MF_BYCOMMAND);
    if (m_recentFiles.empty()) {
        // The grayed placeholder keeps an item with the first id in the menu, so a later update
        // still has a place to insert the files.
        InsertMenuA(menu, cmdUI->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1,
                    "Recent File");
    } else {
        for (size_t i = 0; i < m_recentFiles.size(); ++i) {
            CString item;
            item.Format("&%u %s", static_cast<unsigned>(i + 1), static_cast<LPCSTR>(m_recentFiles[i]));
            // Position and id advance together: at index 5, three files land at 5, 6 and 7 in list
            // order. The id offset is the index that GetRecentFile takes.
            InsertMenuA(menu, cmdUI->m_nIndex + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                        ID_FILE_MRU_FILE1 + static_cast<UINT>(i), item);
        }
    }
    // The number of items has changed, so the command object gets the new count. The flag marks
    // the enabled state as already decided here.
    cmdUI->m_nIndexMax = static_cast<UINT>(GetMenuItemCount(menu));
    cmdUI->m_bEnableChanged = TRUE;
}

namespace {

// Writes the default value of a key under HKEY_CLASSES_ROOT. With keepExisting, a key whose
// default value is empty still counts as free and is filled.
void SetShellValue(const CString& key, const char* value, BOOL keepExisting)
{
    if (keepExisting) {
        char existing[MAX_PATH] = {};
        LONG size = sizeof existing;
        if (RegQueryValueA(HKEY_CLASSES_ROOT, key, existing, &size) == ERROR_SUCCESS && existing[0])
            return;
    }
    RegSetValueA(HKEY_CLASSES_ROOT, key, REG_SZ, value, static_cast<DWORD>(lstrlenA(value)));
}

}  // namespace

void CDocManager::RegisterShellFileTypes(BOOL keepExisting)
{
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, sizeof module);
    // The quotes around the program path and around %1 keep each a single argument when it
    // contains spaces.
    const std::string command = std::string("\"") + module + "\" \"%1\"";
    for (const auto& docTemplate : m_templates) {
        CString ext;
        CString typeId;
        CString typeName;
        // A template without an extension or a type id cannot be registered and is skipped. The
        // type name is optional and stays empty when absent.
        if (!docTemplate->GetDocString(ext, CDocTemplate::filterExt) ||
            !docTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId))
            continue;
        docTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName);
        // Three links are written: type id to description, type id to open command, and extension
        // to type id. The extension comes last, so it is pointed at the type after that type's
        // command has been handled.
        SetShellValue(typeId, typeName, keepExisting);
        SetShellValue(typeId + "\\shell\\open\\command", command.c_str(), keepExisting);
        SetShellValue(ext, typeId, keepExisting);
    }
}
