// The printer emulator's start-up: product information and settings, the
// language library, the splash window, the drivers and devices, the screen
// fonts, and the command line that names the session or a playback.
#include "printer/app/BrimoranApp.h"

#include <cstring>
#include <string>

#include "common/LanguageVersion.h"
#include "common/RegScript.h"
#include "common/ResourceMessageBox.h"
#include "common/ResourceString.h"
#include "common/SplashWindow.h"
#include "common/TraceClient.h"
#include "platform/framework/AfxGlobals.h"
#include "printer/app/PrinterSessionFile.h"
#include "printer/window/PlaybackDlg.h"
#include "resources/brimoran/BrimoranIds.h"

namespace {

// A directory of that name counts as missing.
bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// At most 259 characters of a file name on the command line, a leading
// double quote skipped, cut at the last double quote.
std::string CommandLineFile(const char* text)
{
    if (*text == '"')
        ++text;
    std::string name(text, strnlen(text, 259));
    // For "C:\My Docs\a.qzp" /x, with its quotes, the leading quote is already gone and the cut
    // leaves C:\My Docs\a.qzp. A name without quotes is kept whole, blanks included.
    const std::string::size_type quote = name.rfind('"');
    if (quote != std::string::npos)
        name.resize(quote);
    return name;
}

std::string UpperCase(std::string text)
{
    CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

// The steps build on each other: the .inf and .ini names derive from ModulePath, Language has to
// be read before its library is sought, and the library has to be in place before the splash text
// is loaded. FALSE ends the program.
BOOL CBrimoranApp::StartupConfiguration()
{
    StartupDir.SetToCurrentDir();
    ModulePath.SetFromModule(nullptr);
    InfPath = ModulePath;
    InfPath.m_strExt = "inf";
    InfPath.MakePath();
    LanguageDll = nullptr;
    InitPrinterSettings(&Printer);

    if (!ReadProductInfo(InfPath.GetPath().c_str(), &Product)) {
        ResourceMessageBox(MB_OK, IDS_NO_PROFILE);
        return FALSE;
    }
    // The program's settings file: brimoran.ini in the Windows directory,
    // written by the display emulator.
    const std::string settings = ModulePath.GetNameExt(FALSE) + ".ini";
    // A missing key leaves an empty string: no Language means the program's own resources, and no
    // HomeDir is later replaced by the start directory.
    GetPrivateProfileStringA("Main", "Language", "", Language, sizeof Language, settings.c_str());
    GetPrivateProfileStringA("Main", "HomeDir", "", HomeDir, sizeof HomeDir, settings.c_str());

    RegisterProduct(TRUE, ModulePath.GetNameExt(TRUE).c_str(), BrimoranVersion);
    // Not fatal: the program goes on with its own resources. Language still holds the configured
    // name here, since it is overwritten only after a successful load.
    if (!FindLanguageDll())
        ResourceMessageBox(MB_OK, IDS_LANGUAGE_FALLBACK, Language);

    ShowStartupSplash(LoadResourceString(IDS_SPLASH_MESSAGE).c_str());
    int drivers = 0, devices = 0;
    if (!CountDriversAndDevices(&drivers, &devices)) {
        ResourceMessageBox(MB_OK, IDS_NO_DEVICES_LOADED);
        return FALSE;
    }
    // A failed count ends the program above, but a count of zero only asks; a playback, for one,
    // needs no device.
    if ((drivers == 0 || devices == 0) && ResourceMessageBox(MB_OKCANCEL, IDS_NO_PRINT_DEVICES) != IDOK)
        return FALSE;
    InstallEmulatorFonts(StartupDir.GetDriveDir(FALSE, TRUE).c_str(), &Fonts);
    return TRUE;
}

BOOL CBrimoranApp::FindLanguageDll()
{
    if (!Language[0])
        return TRUE;
    // A folder in the setting is dropped: LANG\x.dll becomes x.dll.
    const std::string file = CPathName(Language).GetNameExt(TRUE);
    // Only the program's own folder: a library left in the current directory
    // (a document folder, a share) is never loaded, and its strings are the
    // program's format strings.
    const std::string found = ModulePath.GetDriveDir(TRUE, TRUE) + file;
    if (!FileExists(found)) {
        ResourceMessageBox(MB_OK, IDS_LANGUAGE_MISSING, file.c_str());
        return FALSE;
    }
    if (!LoadLanguageDll(found))
        return FALSE;
    lstrcpynA(Language, found.c_str(), sizeof Language);
    return TRUE;
}

BOOL CBrimoranApp::LoadLanguageDll(const std::string& path)
{
    HINSTANCE library = nullptr;
    // Each failure returns before the library in use is touched, so that one stays in effect.
    // Missing shows no box of its own; the caller reports the fallback.
    switch (LoadLanguageLibrary(path, BrimoranVersion, IDS_VERSION_TEXT, &library)) {
    case LanguageLoad::Missing:
        return FALSE;
    case LanguageLoad::Corrupt:
        ResourceMessageBox(MB_OK, IDS_LANGUAGE_CORRUPT, path.c_str());
        return FALSE;
    case LanguageLoad::WrongVersion:
        ResourceMessageBox(MB_OK, IDS_LANGUAGE_VERSION, path.c_str());
        return FALSE;
    case LanguageLoad::Loaded:
        break;
    }
    // Has to come before the new handle is stored, because it frees whatever LanguageDll holds.
    FreeLanguageDll();
    LanguageDll = library;
    // The framework's dialogs and the common library's strings and tables
    // (the print translation tables among them) come from it alike.
    AfxSetResourceHandle(library);
    SetResourceModule(library);
    return TRUE;
}

void CBrimoranApp::FreeLanguageDll()
{
    if (!LanguageDll)
        return;
    // Both users of the library are turned back to the program's resources before it is unloaded;
    // otherwise a later lookup would go to a module that is gone.
    AfxSetResourceHandle(m_hInstance);
    SetResourceModule(nullptr);
    FreeLibrary(LanguageDll);
    LanguageDll = nullptr;
}

void CBrimoranApp::ShowStartupSplash(const char* message)
{
    // A splash still up is closed first, or its handle would be overwritten and the window could
    // no longer be destroyed.
    CloseSplash();
    CPathName picture(ModulePath.GetDriveDir(TRUE, TRUE) + "SPLASH.BMP");
    SplashWindow = ShowSplash(GetDesktopWindow(), m_hInstance, AfxGetResourceHandle(), "ZOVSPLASH", message, TRUE,
                              0, picture.GetPath().c_str());
}

void CBrimoranApp::CloseSplash()
{
    if (SplashWindow) {
        DestroySplash(SplashWindow);
        SplashWindow = nullptr;
    }
}

// An empty line browses for a session file, a slash introduces a playback, and anything else is
// the file name itself. Each way only sets SessionPath; the checks, the reading and the connecting
// below are shared. FALSE, also from a cancelled dialog, ends the program.
BOOL CBrimoranApp::ProcessCommandLine()
{
    const char* line = m_lpCmdLine ? m_lpCmdLine : "";
    TracePrintf("Cmd Line: %s\n", line);
    if (!*line) {
        CloseSplash();
        SetCurrentToHomeDir();
        if (!SessionPath.Browse(TRUE, IDS_OPEN_TITLE, IDS_FILTER_QZP_NAME, IDS_FILTER_QZP))
            return FALSE;
    } else if (*line == '/') {
        CloseSplash();
        SessionPath.SetPath("");
        if (line[1] == 'P' || line[1] == 'p') {
            CPlaybackDlg playback;
            // For "/P run.qzs" this points at " run.qzs"; one blank is skipped, and the extension,
            // compared in upper case, makes it the record file. With run.qzp it would be the
            // configuration file. Either way the dialog opens with that name filled in.
            const char* name = line + 2;
            if (*name == ' ')
                ++name;
            if (*name) {
                const std::string file = CommandLineFile(name);
                if (UpperCase(CPathName(file).m_strExt) == "QZS")
                    playback.RecordFile = file.c_str();
                else
                    playback.ConfigFile = file.c_str();
            }
            if (playback.DoModal() != IDOK)
                return FALSE;
            Printer.PlaybackMode = 1;
            SessionPath.SetPath(static_cast<LPCSTR>(playback.ConfigFile));
            lstrcpynA(Printer.PlaybackFile, playback.RecordFile, sizeof Printer.PlaybackFile);
            Printer.MaxRetries = static_cast<int32_t>(playback.MaxRetries);
            // The dialog's choice is turned round: 0, 1 and 2 become 2, 1 and 0, and any other
            // value also gives 0.
            Printer.PacingMode = static_cast<uint16_t>(playback.Pacing == 0 ? 2 : playback.Pacing == 1 ? 1 : 0);
        }
    } else {
        SessionPath.SetPath(CommandLineFile(line));
    }

    const std::string path = SessionPath.GetPath();
    if (!FileExists(path)) {
        ResourceMessageBox(MB_OK, IDS_NO_SESSION_FILE, path.c_str());
        return FALSE;
    }
    const RecordFileDirs dirs{HomeDir, StartupDir.GetPath().c_str()};
    if (!ReadPrinterSession(path.c_str(), &Session, &Printer, dirs))
        return FALSE;
    TracePrintf("Device: %s, File: %s\n", Session.HostLinkName, path.c_str());
    // Browsing began in the home directory, so the current directory is put back before the
    // session is opened.
    SetCurrentToStartupDir();
    return ConnectPrinterSession(path.c_str());
}
