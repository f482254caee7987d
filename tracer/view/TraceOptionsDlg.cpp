/*
 * Lets the user pick emulators, sources and options, and sends a start record for each picked
 * pair. Both boxes hold pointers to trace lines: the source lines belong to the dialog, the
 * emulator lines to a static array that outlives it. An emulator's window is kept only in the text
 * of its line, which FormatEmulatorLine writes and OnOK reads back through ParseEmulatorLine.
 * OnSelectionChange enables OK while both boxes have a selection.
 */
#include "tracer/view/TraceOptionsDlg.h"

#include "common/TraceClient.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/DataExchange.h"
#include "resources/quillmar/QuillmarIds.h"
#include "tracer/trace/EmulatorWindows.h"
#include "tracer/trace/TraceSourceImages.h"

#include <vector>

namespace {

// The sources the user may choose, in the order they are offered.
const TraceSourceId kOfferedSources[] = {
    TraceSourceDisplay,     TraceSourcePrinter,      TraceSourceDdeServer, TraceSourceDllServer,
    TraceSourceShellExtension, TraceSourceSessionServer, TraceSourceKrn5250T, TraceSourceVudtlNet,
    TraceSourceQelSock,     TraceSourceKrn5250,      TraceSourceVudDspt,   TraceSourceQelSnas,
    TraceSourceKrn5250L,    TraceSourceVudDsptL,     TraceSourceQelAppc,   TraceSourceIbmTwinax,
    TraceSourceVondraTwinax,
};

// The emulators found by the last look; lines of the boxes point into it.
CTraceLineArray& ActiveEmulators()
{
    static CTraceLineArray emulators;
    return emulators;
}

// Gives the item data, here TraceLine pointers, of the selected items. The result is empty when
// nothing is selected or the box answers with an error, which is negative.
std::vector<DWORD_PTR> SelectedItems(const CTraceListBox& box)
{
    std::vector<DWORD_PTR> items;
    const int count = static_cast<int>(box.SendMessage(LB_GETSELCOUNT));
    if (count <= 0)
        return items;
    std::vector<int> indexes(static_cast<size_t>(count));
    const int got = static_cast<int>(
        box.SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(indexes.data())));
    // Only as many indexes as the box reports are read; a negative error reads none.
    for (int i = 0; i < got; ++i)
        items.push_back(static_cast<DWORD_PTR>(box.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(indexes[i]))));
    return items;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTraceOptionsDlg, CDialog)
    ON_BN_CLICKED(IDC_REFRESH, OnRefresh)
    ON_LBN_SELCHANGE(IDC_SOURCE_LIST, OnSelectionChange)
    ON_LBN_SELCHANGE(IDC_EMULATOR_LIST, OnSelectionChange)
END_MESSAGE_MAP()

CTraceOptionsDlg::CTraceOptionsDlg(CWnd* parent) : CDialog(IDD_TRACE_OPTIONS, parent) {}

CTraceOptionsDlg::~CTraceOptionsDlg() = default;

void CTraceOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SOURCE_LIST, m_sources);
    DDX_Control(pDX, IDC_EMULATOR_LIST, m_emulators);
    DDX_Check(pDX, IDC_OPTION_TRACE, m_bTrace);
    DDX_Check(pDX, IDC_OPTION_SYSTEM_DEBUG, m_bSystemDebug);
    DDX_Check(pDX, IDC_OPTION_QEL_DUMPS, m_bQelDumps);
    DDX_Check(pDX, IDC_OPTION_ASCII_CONVERT, m_bAsciiConvert);
    DDX_Check(pDX, IDC_OPTION_DEBUG_STRINGS, m_bDebugStrings);
}

BOOL CTraceOptionsDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the two list boxes; they cannot be used
    // before it.
    CDialog::OnInitDialog();

    m_sourceLines.DeleteAll();
    for (TraceSourceId source : kOfferedSources) {
        CString name;
        // The string's id is the base plus the source's number, so the string table has to follow
        // that numbering and not the order of kOfferedSources.
        name.LoadString(IDS_SOURCE_NAME_BASE + static_cast<UINT>(source));
        // AddLine writes into the buffer it is given, so it gets a local string.
        std::string text = name.str();
        m_sourceLines.AddLine(source, text.data(), false);
    }
    m_sources.LoadImages(IDB_SOURCE_IMAGES, kSourceImageWidth);
    m_sources.FillList(m_sourceLines);

    ListEmulators();

    // Nothing is selected in the freshly filled boxes, so OK starts disabled.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    CenterWindow();
    return TRUE;
}

void CTraceOptionsDlg::ListEmulators()
{
    CTraceLineArray& emulators = ActiveEmulators();
    // The box must let go of the old lines before they are freed.
    m_emulators.SendMessage(LB_RESETCONTENT);
    emulators.DeleteAll();
    for (const EmulatorWindow& found : FindEmulatorWindows(nullptr)) {
        std::string text = FormatEmulatorLine(found.window, found.title);
        emulators.AddLine(found.source, text.data(), false);
    }
    m_emulators.LoadImages(IDB_SOURCE_IMAGES, kSourceImageWidth);
    m_emulators.FillList(emulators);
}

void CTraceOptionsDlg::OnRefresh()
{
    ListEmulators();
    // Refilling the box drops its selection without a change notification, so the state of OK is
    // updated by a direct call.
    OnSelectionChange();
}

void CTraceOptionsDlg::OnSelectionChange()
{
    // A list-box error is negative and so counts as no selection.
    const bool both =
        m_sources.SendMessage(LB_GETSELCOUNT) > 0 && m_emulators.SendMessage(LB_GETSELCOUNT) > 0;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(both ? TRUE : FALSE);
}

// Reads the members and not the check boxes, so UpdateData(TRUE) must run first, as OnOK does.
// With the members' initial values the result combines the trace, dump and debug string bits.
uint32_t CTraceOptionsDlg::GetOptions() const
{
    uint32_t options = 0;
    if (m_bTrace)
        options |= TraceOptionTrace;
    if (m_bSystemDebug)
        options |= TraceOptionSystemDebug;
    if (m_bQelDumps)
        options |= TraceOptionQelDumps;
    if (m_bAsciiConvert)
        options |= TraceOptionAsciiConvert;
    if (m_bDebugStrings)
        options |= TraceOptionDebugStrings;
    return options;
}

void CTraceOptionsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    TraceRecord record;
    // The record is sent as raw bytes, so all of it is cleared first; otherwise unset fields and
    // padding would carry leftover stack contents to the other process.
    ZeroMemory(&record, sizeof record);
    record.Command = TraceCommandStart;
    record.Origin = TraceSourceViewer;
    record.Options = GetOptions();

    const std::vector<DWORD_PTR> emulators = SelectedItems(m_emulators);
    const std::vector<DWORD_PTR> sources = SelectedItems(m_sources);
    // Without a full pair there is nothing to send, and the dialog stays open.
    if (emulators.empty() || sources.empty())
        return;
    for (DWORD_PTR emulatorItem : emulators) {
        const auto* emulator = reinterpret_cast<const TraceLine*>(emulatorItem);
        HWND window = emulator ? ParseEmulatorLine(emulator->text.c_str()) : nullptr;
        for (DWORD_PTR sourceItem : sources) {
            const auto* source = reinterpret_cast<const TraceLine*>(sourceItem);
            if (!source)
                continue;
            // Only the destination differs between sends, so one record serves all pairs: 2
            // emulators and 3 sources make 6 sends.
            record.Destination = source->source;
            SendTraceStart(window, &record, sizeof record);
        }
    }
    // The members were already filled by UpdateData above, so the dialog is ended directly and not
    // through the base class's OnOK.
    EndDialog(IDOK);
}

void SendTraceStart(HWND emulator, const void* record, DWORD size)
{
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pMainWnd || !app->m_pMainWnd->m_hWnd) {
        AfxMessageBox(IDS_SEND_FAILED, MB_OK);
        return;
    }
    // COPYDATASTRUCT takes a pointer to non-const data, hence the cast; its first field carries
    // the kind of the payload.
    COPYDATASTRUCT data = {TraceCopyDataKind, size, const_cast<void*>(record)};
    SendToEmulator(emulator, app->m_pMainWnd->m_hWnd, data);
}
