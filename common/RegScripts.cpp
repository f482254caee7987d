// The product's four registry scripts and the calls that run them.
#include "common/RegKey.h"
#include "common/RegScript.h"

namespace {

// Fills a table row from literals. The row starts zeroed and each loop stops one short of its
// field, so a terminator always remains; a longer text would be cut without notice.
constexpr RegScriptRow Row(uint32_t root, const char* subKey, uint32_t flags, const char* valueName, const char* value)
{
    RegScriptRow row{};
    row.Root = root;
    for (size_t i = 0; subKey[i] && i + 1 < sizeof row.SubKey; ++i)
        row.SubKey[i] = subKey[i];
    row.Flags = flags;
    for (size_t i = 0; valueName[i] && i + 1 < sizeof row.ValueName; ++i)
        row.ValueName[i] = valueName[i];
    for (size_t i = 0; value[i] && i + 1 < sizeof row.Value; ++i)
        row.Value[i] = value[i];
    return row;
}

// The zero Root is the only thing that stops the loops of ApplyRegScript and UndoRegScript, so
// each table must end with this row.
constexpr RegScriptRow End()
{
    return RegScriptRow{};
}

// A macro rather than a constant, so that the literal can be joined into key paths at compile
// time.
#define QV_SHELLEX_CLSID "{6B3C1E52-8A4F-4D2B-9C71-2F0E5A7D4B19}"
#define QV_SHELLEX_KEY "CLSID\\" QV_SHELLEX_CLSID

constexpr uint32_t HKCR = RegRootClasses;
constexpr uint32_t HKLM = RegRootMachine;
// Undo acts only on rows with an empty value name; UndoRegScript skips the flag on value rows,
// whose values go when their key is deleted.
constexpr uint32_t Undo = RegDeleteOnUndo;

// The extension and type keys every file type has; the shell\open keys go on undo.
#define QV_FILE_TYPE_HEAD(ext, type, description)                                        \
    Row(HKCR, ext, 0, "", ""), Row(HKCR, ext, 0, "@", type), Row(HKCR, type, 0, "", ""), \
        Row(HKCR, type, 0, "@", description)

// The DevicePage row must follow its parent's: undo runs backwards, and RegDeleteKey does not
// remove a key that still has sub-keys. The "shellex" key itself has no row; RegCreateKey makes it
// on the way to IconHandler, and undo leaves it.
#define QV_FILE_TYPE_HANDLERS(type)                                                               \
    Row(HKCR, type "\\DefaultIcon", Undo, "", ""), Row(HKCR, type "\\DefaultIcon", 0, "@", "%1"), \
        Row(HKCR, type "\\shellex\\IconHandler", Undo, "", ""),                                   \
        Row(HKCR, type "\\shellex\\IconHandler", 0, "@", QV_SHELLEX_CLSID),                       \
        Row(HKCR, type "\\shellex\\PropertySheetHandlers", Undo, "", ""),                         \
        Row(HKCR, type "\\shellex\\PropertySheetHandlers\\DevicePage", Undo, "", ""),             \
        Row(HKCR, type "\\shellex\\PropertySheetHandlers\\DevicePage", 0, "@", QV_SHELLEX_CLSID)

// "#" and "$" as the whole open text are replaced by a quoted program path with "%1"; other text,
// such as the notepad command, is stored as it stands. The "shell" key lacks the undo flag and
// stays.
#define QV_FILE_TYPE_OPEN(type, open)                                                               \
    Row(HKCR, type "\\shell", 0, "", ""), Row(HKCR, type "\\shell", 0, "@", ""),                    \
        Row(HKCR, type "\\shell\\open", Undo, "", ""), Row(HKCR, type "\\shell\\open", 0, "@", ""), \
        Row(HKCR, type "\\shell\\open\\command", Undo, "", ""), Row(HKCR, type "\\shell\\open\\command", 0, "@", open)

// A key row must come before its value rows, because ApplyRow creates keys only for rows without a
// value name and otherwise opens an existing key. In the InProcServer32 row the first "@" means
// the default value and the second the path of the extension library. If that path cannot be had,
// the script stops before any file type is written.
const RegScriptRow ShellScript[] = {
    Row(HKCR, QV_SHELLEX_KEY, Undo, "", ""),
    Row(HKCR, QV_SHELLEX_KEY, 0, "@", "Quorvin Client Shell Extension"),
    Row(HKCR, QV_SHELLEX_KEY "\\InProcServer32", Undo, "", ""),
    Row(HKCR, QV_SHELLEX_KEY "\\InProcServer32", 0, "@", "@"),
    Row(HKCR, QV_SHELLEX_KEY "\\InProcServer32", 0, "ThreadingModel", "Apartment"),

    QV_FILE_TYPE_HEAD(".QZD", "QzdFile", "AS/400 Display Emulator Customisation"),
    QV_FILE_TYPE_HANDLERS("QzdFile"),
    QV_FILE_TYPE_OPEN("QzdFile", "#"),

    QV_FILE_TYPE_HEAD(".QZP", "QzpFile", "AS/400 Printer Emulator Customisation"),
    QV_FILE_TYPE_HANDLERS("QzpFile"),
    QV_FILE_TYPE_OPEN("QzpFile", "$"),

    QV_FILE_TYPE_HEAD(".QZT", "QztFile", "Quorvin Client Trace Log"),
    QV_FILE_TYPE_OPEN("QztFile", "notepad.exe %1"),

    QV_FILE_TYPE_HEAD(".QZM", "QzmFile", "Quorvin Client Macro File"),
    QV_FILE_TYPE_OPEN("QzmFile", "notepad.exe %1"),
    End(),
};

// This key is the one Windows shares among all installed programs, so its own row carries no undo
// flag and only the product's sub-key is deleted.
#define QV_UNINSTALL_KEY "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"

const RegScriptRow ProductScript[] = {
    Row(HKLM, "Software\\Quorvin Client\\CurrentVersion", Undo, "", ""),
    Row(HKLM, "Software\\Quorvin Client\\CurrentVersion", 0, "#", "!"),
    Row(HKLM, QV_UNINSTALL_KEY, 0, "", ""),
    Row(HKLM, QV_UNINSTALL_KEY "\\Quorvin Client", Undo, "", ""),
    Row(HKLM, QV_UNINSTALL_KEY "\\Quorvin Client", 0, "DisplayName", "Quorvin Client"),
    Row(HKLM, QV_UNINSTALL_KEY "\\Quorvin Client", 0, "UninstallString", "+"),
    End(),
};

// The "@" takes the service name, which must be a plain name; otherwise the row fails on apply and
// on undo alike.
#define QV_EVENT_SOURCE_KEY "System\\CurrentControlSet\\Services\\EventLog\\System\\@"

// The message file list names %SystemRoot%, so it is stored expandable.
const RegScriptRow EventLogScript[] = {
    Row(HKLM, QV_EVENT_SOURCE_KEY, Undo, "", ""),
    Row(HKLM, QV_EVENT_SOURCE_KEY, Undo | RegExpandValue, "EventMessageFile", "!"),
    Row(HKLM, QV_EVENT_SOURCE_KEY, Undo | RegDwordValue, "TypesSupported", "7"),
    End(),
};

#define QV_EXTRA_PARAMETERS_KEY "System\\CurrentControlSet\\Services\\@\\Parameters\\ExtraParameters"

// The "!" text passes through the decimal conversion of RegDwordValue, so "10" is stored as the
// REG_DWORD 10.
const RegScriptRow DriverParameterScript[] = {
    Row(HKLM, QV_EXTRA_PARAMETERS_KEY, Undo, "", ""),
    Row(HKLM, QV_EXTRA_PARAMETERS_KEY, Undo | RegDwordValue, "#", "!"),
    End(),
};

}  // namespace

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to this source.
const char ShellExtensionClassId[] = QV_SHELLEX_CLSID;

BOOL SetExplorerExtension(BOOL on)
{
    // The substitutes are shared by all scripts and outlast each run, so texts left by an earlier
    // call are cleared first.
    SetRegScriptSubstitutes(nullptr, nullptr, nullptr);
    return on ? ApplyRegScript(ShellScript) : UndoRegScript(ShellScript);
}

BOOL RegisterProduct(BOOL on, const char* valueName, const char* value)
{
    if (!on) {
        SetRegScriptSubstitutes(nullptr, nullptr, nullptr);
        return UndoRegScript(ProductScript);
    }
    // Half a pair counts as none. With both texts empty the "!" row cannot be filled, so the call
    // returns FALSE after creating only the version key.
    bool both = valueName && value;
    SetRegScriptSubstitutes(nullptr, both ? valueName : nullptr, both ? value : nullptr);
    return ApplyRegScript(ProductScript);
}

BOOL SetEventLogSource(BOOL on, const char* service, const char* messageFile)
{
    if (!on) {
        SetRegScriptSubstitutes(service, nullptr, nullptr);
        return UndoRegScript(EventLogScript);
    }
    // A null service is refused at the first row. A null or empty messageFile fails one row later,
    // when the source key already exists.
    SetRegScriptSubstitutes(service, nullptr, messageFile);
    return ApplyRegScript(EventLogScript);
}

BOOL SetDriverParameter(BOOL on, const char* service, const char* valueName, const char* decimalText)
{
    // Undo deletes the whole ExtraParameters key with every value in it; valueName and decimalText
    // play no part.
    if (!on) {
        SetRegScriptSubstitutes(service, nullptr, nullptr);
        return UndoRegScript(DriverParameterScript);
    }
    // If one text is missing, the service is dropped as well, so the first row is refused and
    // nothing is created.
    bool all = service && valueName && decimalText;
    SetRegScriptSubstitutes(all ? service : nullptr, all ? valueName : nullptr, all ? decimalText : nullptr);
    return ApplyRegScript(DriverParameterScript);
}
