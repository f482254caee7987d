/*
 * Edits options of the whole program. OnInitDialog copies them from the settings that the sheet
 * services supply into the controls, and ApplyGeneral takes them back. ApplyGeneral checks the
 * home directory before it changes a setting, then stores the display emulator's settings, then
 * writes the printer emulator's file, and switches the Explorer extension last. A page whose
 * dialog was never opened still holds default members; m_bInitialised keeps those from overwriting
 * the real settings.
 */
#include "config/sheet/PropGen.h"

#include <cstring>
#include <string>

#include "common/EmulatorSettings.h"
#include "common/PathName.h"
#include "common/RegScript.h"
#include "common/ResourceMessageBox.h"
#include "common/ResourceString.h"
#include "common/ValueNameTable.h"
#include "config/sheet/SheetServices.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigSessionIds.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace {

constexpr int kEnglish = 1;

// Each language with the file stem of the display emulator's resource
// library, and again with the printer emulator's.
const ValueNameRow DisplayLanguages[] = {
    {1, IDS_LANG_ENGLISH, IDS_LANG_KOL_ENGLISH}, {7, IDS_LANG_FRENCH, IDS_LANG_KOL_FRENCH},
    {8, IDS_LANG_GERMAN, IDS_LANG_KOL_GERMAN},   {9, IDS_LANG_ITALIAN, IDS_LANG_KOL_ITALIAN},
    {12, IDS_LANG_SPANISH, IDS_LANG_KOL_SPANISH}, {-1, 0, 0},
};
// The language numbers have to agree with DisplayLanguages: ApplyGeneral looks up one number in
// both tables.
const ValueNameRow PrinterLanguages[] = {
    {1, IDS_LANG_ENGLISH, IDS_LANG_BRI_ENGLISH}, {7, IDS_LANG_FRENCH, IDS_LANG_BRI_FRENCH},
    {8, IDS_LANG_GERMAN, IDS_LANG_BRI_GERMAN},   {9, IDS_LANG_ITALIAN, IDS_LANG_BRI_ITALIAN},
    {12, IDS_LANG_SPANISH, IDS_LANG_BRI_SPANISH}, {-1, 0, 0},
};

std::string UpperAnsi(std::string text)
{
    // Converts in place by length. An empty string has no characters to convert and skips the
    // call.
    if (!text.empty())
        CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// Null when the program has not supplied its settings; both callers test for that.
EmulatorSettings* Settings()
{
    const SheetServices& services = GetSheetServices();
    return services.ProgramSettings ? services.ProgramSettings() : nullptr;
}

template <size_t N>
void SetField(char (&field)[N], const std::string& text)
{
    // Cuts a longer text to N - 1 characters and always ends it with a null. N comes from the
    // array type, so a plain pointer will not compile.
    lstrcpynA(field, text.c_str(), static_cast<int>(N));
}

// The printer emulator's settings file: its program name with the
// extension of this program's settings file, without a directory, so that
// the profile functions take it from the Windows directory, where the
// printer emulator reads it.
std::string PrinterSettingsFile()
{
    const SheetServices& services = GetSheetServices();
    std::string extension = ".ini";
    if (services.SettingsFile) {
        const std::string own = static_cast<const char*>(services.SettingsFile());
        const size_t dot = own.find_last_of('.');
        // The dot counts only if no directory separator follows it: "C:\dir\prog.cfg" gives
        // ".cfg", while "C:\my.dir\prog" has its last dot in a directory name and keeps ".ini".
        if (dot != std::string::npos && own.find_first_of("\\/", dot) == std::string::npos)
            extension = own.substr(dot);
    }
    return LoadResourceString(IDS_PRINTER_PROGRAM) + extension;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPropGen, CTKXPropertyPage)
    ON_BN_CLICKED(IDC_GEN_OPEN_LAST, OnOpenLast)
END_MESSAGE_MAP()

CPropGen::CPropGen() : CTKXPropertyPage(IDD_PROP_GEN, 0) {}

CPropGen::~CPropGen() = default;

void CPropGen::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GEN_LANGUAGE, m_comboLanguage);
    DDX_Check(pDX, IDC_GEN_OPEN_LAST, m_bOpenLast);
    DDX_Check(pDX, IDC_GEN_CONNECT_LAST, m_bConnectLast);
    DDX_Text(pDX, IDC_GEN_HOME_DIR, m_strHomeDir);
    DDX_Check(pDX, IDC_GEN_EXPLORER, m_bExplorerExtension);
}

BOOL CPropGen::OnInitDialog()
{
    CTKXPropertyPage::OnInitDialog();
    const ValueNameTable languages(DisplayLanguages);
    int language = kEnglish;
    if (const EmulatorSettings* settings = Settings()) {
        // The length is bounded by the field's size, so a field filled to its last byte is read
        // without a terminating null.
        const std::string stored(settings->Language, strnlen(settings->Language, sizeof settings->Language));
        // ApplyGeneral stores a name from this table with ".DLL" added; this is the way back. A
        // name the table does not know leaves the language at English.
        const int found = languages.ValueOfAltName(UpperAnsi(CPathName(stored).GetNameExt(FALSE)));
        if (found != -1)
            language = found;
        m_bOpenLast = settings->OpenLast;
        m_bConnectLast = settings->ConnectLast;
        m_bExplorerExtension = settings->EnableExplorerExtension;
        m_strHomeDir = CString(settings->HomeDir, static_cast<int>(strnlen(settings->HomeDir, sizeof settings->HomeDir)));
    }
    languages.FillComboBox(m_comboLanguage.m_hWnd, language);
    m_bInitialised = 1;
    m_nLanguageAtOpen = language;
    // The base class filled the controls before the settings were read, so the members loaded
    // since then have to be shown by a second transfer.
    UpdateData(FALSE);
    EnableReconnect();
    return TRUE;
}

void CPropGen::EnableReconnect()
{
    if (CWnd* reconnect = GetDlgItem(IDC_GEN_CONNECT_LAST))
        reconnect->EnableWindow(m_bOpenLast ? TRUE : FALSE);
}

void CPropGen::OnOpenLast()
{
    // The reconnect switch keeps its mark either way.
    if (UpdateData(TRUE))
        EnableReconnect();
}

BOOL CPropGen::ApplyGeneral(int& languageChanged)
{
    EmulatorSettings* settings = Settings();
    // Nothing to apply counts as success, so this page does not hold up the sheet's OK.
    if (!m_bInitialised || !settings)
        return TRUE;
    if (!UpdateData(TRUE))
        return FALSE;

    std::string home;
    if (!m_strHomeDir.IsEmpty()) {
        const CPathName path(static_cast<const char*>(m_strHomeDir));
        home = path.GetPath();
        // Session files go into it: only a directory will do.
        const DWORD attributes = GetFileAttributesA(home.c_str());
        // A path that does not exist and one that names a file are both refused, before any
        // setting has been changed.
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_HOME_DIR_INVALID, home.c_str());
            return FALSE;
        }
    } else if (GetSheetServices().StartupDirectory) {
        home = static_cast<const char*>(GetSheetServices().StartupDirectory());
    }
    SetField(settings->HomeDir, home);
    // Uses the stored field and not `home`, so the current directory is the path as it was saved,
    // even if the field cut it short.
    SetCurrentDirectoryA(settings->HomeDir);

    const ValueNameTable languages(DisplayLanguages);
    // Gives -1 when the box's text names no language. The stored language then stays, and the
    // printer emulator's file is not written at all, its home directory included.
    const int language = languages.ValueOfWindowText(m_comboLanguage.m_hWnd);
    if (language != -1)
        SetField(settings->Language, languages.NameOf(language) + ".DLL");
    settings->OpenLast = m_bOpenLast;
    settings->ConnectLast = m_bConnectLast;
    settings->EnableExplorerExtension = m_bExplorerExtension;
    WriteEmulatorSettings(*settings);

    if (language != -1) {
        const std::string file = PrinterSettingsFile();
        const std::string printerLanguage = ValueNameTable(PrinterLanguages).NameOf(language) + ".DLL";
        WritePrivateProfileStringA("Main", "Language", printerLanguage.c_str(), file.c_str());
        WritePrivateProfileStringA("Main", "HomeDir", settings->HomeDir, file.c_str());
    }

    // A failure keeps the sheet open with the settings above already written. m_nLanguageAtOpen is
    // unchanged, so a later successful OK still reports a new language.
    if (!SetExplorerExtension(m_bExplorerExtension ? TRUE : FALSE)) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_EXPLORER_FAILED);
        return FALSE;
    }
    // Compared with the language shown at opening, as the settings already hold the new one by
    // now.
    if (language != -1 && language != m_nLanguageAtOpen)
        languageChanged = 1;
    return TRUE;
}
