#pragma once
// The application's side of documents: its templates, File New and File
// Open, the recent-file list (kept in the program's profile in the Windows
// directory, section "Recent File List") and the shell's file types.
#include "platform/framework/CString.h"

#include <memory>
#include <vector>

class CCmdUI;
class CDocTemplate;
class CDocument;

class CDocManager {
public:
    CDocManager();
    ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // Takes ownership of the template.
    void AddDocTemplate(CDocTemplate* docTemplate);
    CDocTemplate* GetFirstTemplate() const;

    void OnFileNew();
    void OnFileOpen();
    CDocument* OpenDocumentFile(LPCSTR pathName);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);

    // The common file dialog for the template's files; FALSE on Cancel.
    BOOL DoPromptFileName(CString& fileName, UINT titleId, BOOL open, CDocTemplate* docTemplate);

    // Reads up to count recent files from the profile.
    void LoadStdProfileSettings(UINT count);
    void AddToRecentFileList(LPCSTR pathName);
    // A file that moved keeps its place in the list under its new name.
    void RenameRecentFile(LPCSTR oldPathName, LPCSTR newPathName);
    // The recent file of a menu command (ID_FILE_MRU_FILE1 + index); empty when none.
    CString GetRecentFile(UINT index) const;
    // Fills the menu with the recent files in place of the first one's item.
    void OnUpdateRecentFileMenu(CCmdUI* cmdUI);

    // Registers each template's file extension and document type with the
    // shell, opened by this program. With keepExisting, values that are
    // already there (another registration's) stay as they are.
    void RegisterShellFileTypes(BOOL keepExisting = FALSE);

private:
    void SaveRecentFiles() const;
    CString ProfileName() const;

    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::vector<CString> m_recentFiles;
    UINT m_recentCount = 0;
};

// The program's document manager, or nullptr.
CDocManager* AfxGetDocManager();
