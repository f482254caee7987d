// The item as a text file and as the attachment of a mail message sent
// through the system's Simple MAPI library.
#include "display/server/KolvarinSrvrItem.h"

#include "common/ResourceMessageBox.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CFile.h"
#include "platform/framework/CWaitCursor.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/MailAvailability.h"
#include "platform/win32/Handles.h"

#include <mapi.h>

#include <string>
#include <vector>

namespace {

constexpr char StayDisabledProperty[] = "StayDisabled";

// A text file of our own in the temporary directory, named after the
// temporary file GetTempFileName made (which is kept until the mail is
// done, so the name stays taken). A .txt that already exists is never
// reused: another name is taken.
struct MailTextFile {
    std::string tmpPath;
    std::string txtPath;

    bool Create(const char* prefix)
    {
        char dir[MAX_PATH];
        const DWORD n = GetTempPathA(MAX_PATH, dir);
        if (n == 0 || n >= MAX_PATH)
            return false;
        // The .tmp of a name whose .txt exists is held until a free name is
        // found, so that GetTempFileName moves on past it (it has 65535
        // numbers), and then deleted.
        std::vector<std::string> passedOver;
        for (int attempt = 0; attempt < 0xFFFF && txtPath.empty(); ++attempt) {
            char name[MAX_PATH];
            if (!GetTempFileNameA(dir, prefix, 0, name))
                break;
            std::string txt = name;
            const auto dot = txt.find_last_of('.');
            txt = (dot == std::string::npos ? txt : txt.substr(0, dot)) + ".txt";
            FileHandle claimed(CreateFileA(txt.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                           nullptr));
            if (claimed) {
                tmpPath = name;
                txtPath = txt;
            } else {
                passedOver.push_back(name);
            }
        }
        for (const std::string& tmp : passedOver)
            DeleteFileA(tmp.c_str());
        return !txtPath.empty();
    }
    ~MailTextFile()
    {
        if (!txtPath.empty())
            DeleteFileA(txtPath.c_str());
        if (!tmpPath.empty())
            DeleteFileA(tmpPath.c_str());
    }
};

std::string ComputerName()
{
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = sizeof name;
    return GetComputerNameA(name, &length) ? std::string(name, length) : std::string();
}

// The window the mail dialog belongs to, and its state around the call.
// The application's modeless windows are disabled first and enabled last,
// so that while the dialog shows nothing but it takes input.
class MailOwner {
public:
    MailOwner() : m_app(AfxGetApp())
    {
        if (m_app)
            m_app->EnableModeless(FALSE);
        CWnd* main = m_app ? m_app->m_pMainWnd : nullptr;
        m_owner = main && main->m_hWnd ? main->m_hWnd : GetActiveWindow();
        if (m_owner) {
            HWND top = GetAncestor(m_owner, GA_ROOT);
            if (top && top != m_owner && IsWindowEnabled(top))
                m_parent = top;
            SetCapture(m_owner);
            SetFocus(nullptr);
            SetPropA(m_owner, StayDisabledProperty, reinterpret_cast<HANDLE>(1));
        }
    }
    ~MailOwner()
    {
        ReleaseCapture();
        if (m_owner) {
            RemovePropA(m_owner, StayDisabledProperty);
            EnableWindow(m_owner, TRUE);
            SetActiveWindow(m_owner);
            SetFocus(m_owner);
        }
        if (m_parent)
            EnableWindow(m_parent, TRUE);
        if (m_app)
            m_app->EnableModeless(TRUE);
    }
    MailOwner(const MailOwner&) = delete;
    MailOwner& operator=(const MailOwner&) = delete;
    HWND Window() const { return m_owner; }

private:
    CWinApp* m_app;
    HWND m_owner = nullptr;
    HWND m_parent = nullptr;
};

}  // namespace

void CKolvarinSrvrItem::SaveTextFile(const char* path)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        ReportFileError(path, &error);
        return;
    }
    try {
        CArchive out(&file, CArchive::store, 4096);
        RenderItemText(out);
        out.Close();
        file.Close();
    } catch (const CFileException& e) {
        file.Abort();
        ReportFileError(path, &e);
    }
}

void CKolvarinSrvrItem::SendMail()
{
    CWaitCursor wait;
    if (!MailLibrary) {
        // Only where the program loads its libraries from: a MAPI32.DLL in
        // the current (home) directory is never loaded.
        const std::string path = LibraryPathWhereLoaded("MAPI32.DLL");
        MailLibrary = path.empty() ? nullptr : LoadLibraryA(path.c_str());
    }
    if (!MailLibrary) {
        wait.Restore();
        AfxMessageBox(AFX_IDP_FAILED_MAPI_LOAD);
        return;
    }
    auto sendMail = reinterpret_cast<LPMAPISENDMAIL>(
        reinterpret_cast<void (*)()>(GetProcAddress(MailLibrary, "MAPISendMail")));
    if (!sendMail) {
        wait.Restore();
        AfxMessageBox(AFX_IDP_INVALID_MAPI_DLL);
        return;
    }

    MailTextFile text;
    if (GetDocument() && text.Create(Kind == ScreenText::KindReport ? "cfg" : "scr"))
        SaveTextFile(text.txtPath.c_str());

    std::string subject = ScreenText::MailSubject(Kind, ComputerName().c_str());
    std::string path = text.txtPath;
    const auto slash = path.find_last_of("\\/");
    std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    MapiFileDesc attachment = {};
    attachment.nPosition = static_cast<ULONG>(-1);
    attachment.lpszPathName = path.data();
    attachment.lpszFileName = fileName.data();
    MapiMessage message = {};
    message.lpszSubject = subject.data();
    message.nFileCount = path.empty() ? 0 : 1;
    message.lpFiles = path.empty() ? nullptr : &attachment;

    ULONG result;
    {
        MailOwner owner;
        result = sendMail(0, reinterpret_cast<ULONG_PTR>(owner.Window()), &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
    }
    if (result != SUCCESS_SUCCESS && result != MAPI_USER_ABORT && result != MAPI_E_LOGIN_FAILURE)
        AfxMessageBox(AFX_IDP_FAILED_MAPI_SEND);
}
