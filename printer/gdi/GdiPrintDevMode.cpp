// The printer's device mode and device names: where the device mode comes
// from (the session file, the driver, the system's default printer), how it
// is stored back, the orientation and paper-bin changes through the driver,
// and Page Setup, where the user picks the printer, its paper and margins.
#include "printer/gdi/GdiPrint.h"

#include <commdlg.h>
#include <winspool.h>

#include <cstring>
#include <vector>

#include "common/ResourceMessageBox.h"
#include "common/TraceClient.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CPageSetupDialog.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/PrinterDevice.h"
#include "printer/app/PrinterSessionFile.h"
#include "printer/gdi/PageMargins.h"
#include "printer/print/PageState.h"
#include "resources/brimoran/BrimoranIds.h"

namespace {

// Closes a printer opened by name.
class OpenedPrinter {
public:
    // A failed open leaves a null handle, which callers test through Get() and the destructor
    // skips.
    explicit OpenedPrinter(const char* name)
    {
        if (!OpenPrinterA(const_cast<char*>(name), &m_printer, nullptr))
            m_printer = nullptr;
    }
    ~OpenedPrinter()
    {
        if (m_printer)
            ClosePrinter(m_printer);
    }
    OpenedPrinter(const OpenedPrinter&) = delete;
    OpenedPrinter& operator=(const OpenedPrinter&) = delete;
    HANDLE Get() const { return m_printer; }

private:
    HANDLE m_printer = nullptr;
};

// The public part plus the driver's private bytes behind it, for example 156 + 100 = 256. A null
// mode gives 0, which GetDevMode's callers take as failure.
uint32_t StoredSize(const DEVMODEA* mode)
{
    return mode ? uint32_t(mode->dmSize) + mode->dmDriverExtra : 0;
}

// The three strings of a DEVNAMES block; empty when it cannot be read.
struct DevNamesTexts {
    std::string driver, device, output;
};

// Each offset is checked against the block's real size before use. A bad offset empties only its
// own text and leaves the other two readable.
DevNamesTexts ReadDevNames(HGLOBAL block)
{
    DevNamesTexts texts;
    GlobalLockScope<DEVNAMES> names(block);
    if (!names.Get())
        return texts;
    const SIZE_T size = names.Size();
    const char* base = reinterpret_cast<const char*>(names.Get());
    // Each offset must leave a terminated string inside the block.
    auto at = [&](WORD offset) -> std::string {
        if (offset < sizeof(DEVNAMES) || offset >= size)
            return {};
        const char* s = base + offset;
        const size_t room = size - offset;
        // strnlen stops at the end of the block; n equal to room means no terminator was found,
        // and the text counts as unreadable.
        const size_t n = strnlen(s, room);
        return n < room ? std::string(s, n) : std::string();
    };
    texts.driver = at(names.Get()->wDriverOffset);
    texts.device = at(names.Get()->wDeviceOffset);
    texts.output = at(names.Get()->wOutputOffset);
    return texts;
}

}  // namespace

std::string GDIPRINT::DevNamesDevice() const
{
    return ReadDevNames(devNames.Get()).device;
}

// Rebuilds the DEVNAMES block from the three names in settings. TRUE means a new block was stored;
// FALSE covers both names that already match and a failed allocation, in which case the old block
// stays.
BOOL GDIPRINT::UpdateDevNames()
{
    TracePrintf("UpdateDevNames\n");
    if (!devNames) {
        TracePrintf("First call");
    } else {
        const DevNamesTexts now = ReadDevNames(devNames.Get());
        if (now.driver == settings.Driver && now.device == settings.Device && now.output == settings.Output)
            return FALSE;
    }
    const size_t driver = std::strlen(settings.Driver);
    const size_t device = std::strlen(settings.Device);
    const size_t output = std::strlen(settings.Output);
    // Header, three strings and their three terminators. With texts of 8, 5 and 5 characters and
    // the 8-byte header, the size is 8 + 18 + 3 = 29 and the offsets are 8, 17 and 23, the last
    // string ending exactly at 29.
    const size_t size = sizeof(DEVNAMES) + driver + device + output + 3;
    GlobalMemoryHandle block(GlobalAlloc(GHND, size));
    GlobalLockScope<DEVNAMES> names(block.Get());
    if (!names.Get()) {
        TracePrintf("GlobalAlloc failed\n");
        return FALSE;
    }
    DEVNAMES* n = names.Get();
    n->wDriverOffset = sizeof(DEVNAMES);
    n->wDeviceOffset = static_cast<WORD>(n->wDriverOffset + driver + 1);
    n->wOutputOffset = static_cast<WORD>(n->wDeviceOffset + device + 1);
    n->wDefault = 0;
    char* base = reinterpret_cast<char*>(n);
    std::memcpy(base + n->wDriverOffset, settings.Driver, driver + 1);
    std::memcpy(base + n->wDeviceOffset, settings.Device, device + 1);
    std::memcpy(base + n->wOutputOffset, settings.Output, output + 1);
    devNames = std::move(block);
    return TRUE;
}

// The names block is refreshed first because DevNamesDevice reads the device from it, not from
// settings. If no source yields a mode, the previous devMode and initialOrientation stay as they
// were.
BOOL GDIPRINT::CreateDevMode()
{
    TracePrintf("CreateDevMode\n");
    UpdateDevNames();
    GlobalMemoryHandle mode;
    const uint32_t size = GetDevMode(DevNamesDevice().c_str(), mode);
    // The system's default printer may have filled in the three names.
    UpdateDevNames();
    if (size == 0)
        return FALSE;
    devMode = std::move(mode);
    GlobalLockScope<DEVMODEA> locked(devMode.Get());
    initialOrientation = locked.Get() ? locked.Get()->dmOrientation : 0;
    return TRUE;
}

// Falls through to the next source whenever one returns 0. The first two leave settings alone; the
// last replaces the printer names in settings, because its mode belongs to the default printer and
// not to the device asked for.
uint32_t GDIPRINT::GetDevMode(const char* device, GlobalMemoryHandle& out)
{
    if (!sessionPath.empty()) {
        if (const uint32_t size = ReadSessionDevMode(sessionPath.c_str(), device, out))
            return size;
    }
    if (const uint32_t size = GetPrinterDevMode(device, out))
        return size;

    TracePrintf("Get System Default DevMode\n");
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    // PD_RETURNDEFAULT shows no dialog and needs both handles null on entry, which the zeroed
    // structure gives. The blocks it returns belong to the caller.
    dialog.Flags = PD_RETURNDEFAULT;
    if (!PrintDlgA(&dialog) || !dialog.hDevMode) {
        if (dialog.hDevNames)
            GlobalFree(dialog.hDevNames);
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_NO_DEFAULT_PRINTER);
        out.Reset();
        return 0;
    }
    out.Reset(dialog.hDevMode);
    GlobalMemoryHandle names(dialog.hDevNames);
    if (GlobalLockScope<void>(names.Get()).Get()) {
        const DevNamesTexts texts = ReadDevNames(names.Get());
        lstrcpynA(settings.Driver, texts.driver.c_str(), sizeof settings.Driver);
        lstrcpynA(settings.Device, texts.device.c_str(), sizeof settings.Device);
        lstrcpynA(settings.Output, texts.output.c_str(), sizeof settings.Output);
    } else {
        TracePrintf("GetDevMode GlobalLock (DevNames) Failed\n");
    }
    GlobalLockScope<DEVMODEA> mode(out.Get());
    return StoredSize(mode.Get());
}

uint32_t GDIPRINT::ReadSessionDevMode(const char* file, const char* device, GlobalMemoryHandle& out) const
{
    TracePrintf("QZP DevMode from :%s\n", file);
    out.Reset();
    // A device mode carries data private to one driver, so one saved for another printer is turned
    // down before its size is even read.
    char stored[80] = {};
    GetPrivateProfileStringA("Printer", "Device", "", stored, sizeof stored, file);
    if (std::strcmp(stored, device) != 0) {
        TracePrintf("Device name changed QZP DevMode Failed\n");
        return 0;
    }
    // The smallest size accepted is 44 bytes, offset 40 of dmFields plus its 4. The comparison is
    // signed, so a negative size fails it too and never reaches GlobalAlloc.
    const int32_t size = ReadSessionDevModeSize(file);
    // A block smaller than the fixed part could never be a device mode.
    if (size < static_cast<int32_t>(offsetof(DEVMODEA, dmFields) + sizeof(DWORD))) {
        TracePrintf("QZP DevMode Size Failed\n");
        return 0;
    }
    GlobalMemoryHandle block(GlobalAlloc(GHND, static_cast<SIZE_T>(size)));
    if (!block) {
        TracePrintf("QZP DevMode GlobalAlloc Failed\n");
        return 0;
    }
    {
        GlobalLockScope<DEVMODEA> mode(block.Get());
        if (!mode.Get()) {
            TracePrintf("GlobalLock Failed\n");
            return 0;
        }
        if (!ReadSessionDevModeData(file, mode.Get(), static_cast<uint32_t>(size))) {
            TracePrintf("QZP DevMode Get Failed\n");
            return 0;
        }
        // The driver reads dmSize + dmDriverExtra bytes: a block that does
        // not hold exactly that many is another structure, or damaged.
        if (StoredSize(mode.Get()) != static_cast<uint32_t>(size)) {
            TracePrintf("QZP DevMode Size Failed\n");
            return 0;
        }
    }
    out = std::move(block);
    return static_cast<uint32_t>(size);
}

// Asks the driver for its default mode in two calls: the first, with no buffer, returns the bytes
// needed, the second fills a block of that size. The block has to include the driver's private
// part, so sizeof(DEVMODEA) would not do.
uint32_t GDIPRINT::GetPrinterDevMode(const char* device, GlobalMemoryHandle& out) const
{
    out.Reset();
    TracePrintf("OpenPrinter: %s\n", device);
    OpenedPrinter printer(device);
    if (!printer.Get()) {
        TracePrintf("DevMode OpenPrinter Failed\n");
        return 0;
    }
    char* name = const_cast<char*>(device);
    const LONG size = DocumentPropertiesA(nullptr, printer.Get(), name, nullptr, nullptr, 0);
    if (size <= 0) {
        TracePrintf("DevMode DocumentProperties(Size) Failed\n");
        return 0;
    }
    GlobalMemoryHandle block(GlobalAlloc(GHND, static_cast<SIZE_T>(size)));
    if (!block) {
        TracePrintf("DevMode GlobalAlloc Failed\n");
        return 0;
    }
    {
        GlobalLockScope<DEVMODEA> mode(block.Get());
        if (!mode.Get() ||
            DocumentPropertiesA(nullptr, printer.Get(), name, mode.Get(), nullptr, DM_OUT_BUFFER) != IDOK) {
            TracePrintf("DevMode DocumentProperties(Get) Failed\n");
            return 0;
        }
    }
    out = std::move(block);
    return static_cast<uint32_t>(size);
}

// Lets the driver combine fresh with its own defaults and writes the full result over current.
// That block is filled in place, so it must already hold as many bytes as the driver writes; its
// handle stays the same.
BOOL GDIPRINT::MergeDevMode(const char* device, HGLOBAL fresh, HGLOBAL current) const
{
    TracePrintf("OpenPrinter: %s\n", device);
    OpenedPrinter printer(device);
    if (!printer.Get()) {
        TracePrintf("Merge DevMode OpenPrinter Failed\n");
        return FALSE;
    }
    GlobalLockScope<DEVMODEA> in(fresh);
    GlobalLockScope<DEVMODEA> out(current);
    if (!in.Get() || !out.Get() ||
        DocumentPropertiesA(nullptr, printer.Get(), const_cast<char*>(device), out.Get(), in.Get(),
                            DM_IN_BUFFER | DM_OUT_BUFFER) != IDOK) {
        TracePrintf("Merge DevMode DocumentProperties(Get) Failed\n");
        return FALSE;
    }
    return TRUE;
}

BOOL GDIPRINT::WriteSessionDevMode(const char* file) const
{
    if (!devMode)
        return TRUE;
    GlobalLockScope<DEVMODEA> mode(devMode.Get());
    if (!mode.Get())
        return FALSE;
    // The size must be dmSize + dmDriverExtra, since ReadSessionDevMode turns down a block of any
    // other length.
    return WriteSessionDevModeKeys(file, mode.Get(), StoredSize(mode.Get()));
}

int GDIPRINT::CurrentOrientation() const
{
    GlobalLockScope<DEVMODEA> mode(devMode.Get());
    return mode.Get() ? mode.Get()->dmOrientation : 0;
}

// With both switches on, the asked value is ignored and the page's shape decides: the current
// orientation is kept if the printable area lies the same way as the page, and flipped if not.
// Otherwise asked passes through.
int GDIPRINT::MapOrientation(int asked) const
{
    if (!IsOne(settings.HostDefault) || !IsOne(settings.AutoRotate))
        return asked;
    const int current = CurrentOrientation();
    if (current == 0) {
        TracePrintf("MapOrientation: Cannot get DEVMODE\n");
        return asked;
    }
    const int flipped = current == DMORIENT_LANDSCAPE ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    // A page of 15840 x 12240 twips on a portrait printer with horzRes 2400 and vertRes 3150 is
    // wide on a tall area, so it gets the flipped orientation, landscape. A page as wide as it is
    // deep takes the branch for tall pages.
    if (owner.twpPageWidth > owner.twpPageDepth)
        return horzRes > vertRes ? current : flipped;
    return horzRes < vertRes ? current : flipped;
}

bool GDIPRINT::SetPageOrientationIfHostDefault(int orientation)
{
    // Without the host-default switch the request is dropped and reported as success, so the
    // caller can go on.
    return IsOne(settings.HostDefault) ? SetPageOrientation(orientation) != FALSE : true;
}

BOOL GDIPRINT::SetPageOrientation(int orientation)
{
    TracePrintf("SetPageOrientation  (%d)\n", orientation);
    if (!devMode)
        return TRUE;
    const int current = CurrentOrientation();
    if (current == 0) {
        TracePrintf("No PRINTERSETUP");
        return FALSE;
    }
    // 0 returns to the printer's own orientation: the one the device mode
    // had when it was made. Host requests never replace it, so a later job
    // with the host's defaults starts from the user's choice again.
    if (orientation == 0)
        orientation = initialOrientation;
    const int mapped = MapOrientation(orientation);
    TracePrintf("SetPageOrientation on PC  (%d)\n", mapped);
    // Stops here when nothing changes, which spares a ResetDC and the page break that GdiResetDC
    // makes when a page is open.
    if (current == mapped)
        return TRUE;
    const std::string device = DevNamesDevice();
    GlobalMemoryHandle fresh;
    if (!GetDevMode(device.c_str(), fresh))
        return FALSE;
    {
        GlobalLockScope<DEVMODEA> in(fresh.Get());
        GlobalLockScope<DEVMODEA> now(devMode.Get());
        if (!in.Get() || !now.Get())
            return FALSE;
        in.Get()->dmOrientation = static_cast<short>(mapped);
        // The fetched mode has its own paper size, so the one in use is carried over. The driver
        // heeds only members whose bit is set in dmFields.
        in.Get()->dmPaperSize = now.Get()->dmPaperSize;
        in.Get()->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
    }
    if (!MergeDevMode(device.c_str(), fresh.Get(), devMode.Get()))
        return FALSE;
    return GdiResetDC(devMode.Get());
}

bool GDIPRINT::SetPaperBin(int bin)
{
    TracePrintf("SetPaperBin   (%d)\n", bin);
    int source = 0, orientation = 0, paper = 0;
    {
        GlobalLockScope<DEVMODEA> now(devMode.Get());
        if (!now.Get())
            return TRUE;
        source = now.Get()->dmDefaultSource;
        orientation = now.Get()->dmOrientation;
        paper = now.Get()->dmPaperSize;
    }
    if (source == bin)
        return TRUE;
    const std::string device = DevNamesDevice();
    GlobalMemoryHandle fresh;
    if (!GetDevMode(device.c_str(), fresh))
        return FALSE;
    {
        GlobalLockScope<DEVMODEA> in(fresh.Get());
        if (!in.Get())
            return FALSE;
        // Orientation and paper go in with the bin; otherwise the fetched mode's own values could
        // undo an earlier SetPageOrientation or a paper choice.
        in.Get()->dmDefaultSource = static_cast<short>(bin);
        in.Get()->dmOrientation = static_cast<short>(orientation);
        in.Get()->dmPaperSize = static_cast<short>(paper);
        in.Get()->dmFields |= DM_DEFAULTSOURCE | DM_ORIENTATION | DM_PAPERSIZE;
    }
    if (!MergeDevMode(device.c_str(), fresh.Get(), devMode.Get()))
        return false;
    return GdiResetDC(devMode.Get()) != FALSE;
}

bool GDIPRINT::IsPaperBinSupported(int bin)
{
    if (bin == 1)
        return true;
    if (CurrentOrientation() == 0)
        return false;
    // The first call, with no buffer, returns the number of bins, or -1 on failure; the second
    // writes one WORD for each, so 3 bins need 6 bytes.
    const int count = DeviceCapabilitiesA(settings.Device, settings.Output, DC_BINS, nullptr, nullptr);
    if (count <= 0)
        return false;
    std::vector<WORD> bins(static_cast<size_t>(count));
    DeviceCapabilitiesA(settings.Device, settings.Output, DC_BINS, reinterpret_cast<char*>(bins.data()), nullptr);
    for (WORD b : bins)
        if (b == bin)
            return true;
    return false;
}

// Applies mode to the existing device context instead of making a new one. What was derived from
// the context is then worked out again: metrics first, then the font.
BOOL GDIPRINT::GdiResetDC(HGLOBAL mode)
{
    // ResetDC is not allowed between StartPage and EndPage, so an open page is ended here and a
    // new one started after the reset. The state is remembered first because it decides both
    // steps.
    const bool hadPage = inPage;
    if (hadPage)
        GdiEndPage();
    {
        GlobalLockScope<DEVMODEA> locked(mode);
        if (!dc || !locked.Get() || !ResetDCA(dc.Get(), locked.Get())) {
            TracePrintf("ResetDC failed ");
            return FALSE;
        }
    }
    TracePrintf("After ResetDC:");
    GdiUpdateMetrics();
    GdiSetFont(0, 0, 0, 0);
    if (hadPage)
        GdiStartPage();
    return TRUE;
}

namespace {

// Hundredths of millimetres for a metric user, else thousandths of inches.
bool UserMeasuresInMetric()
{
    // LOCALE_IMEASURE yields "0" for metric and "1" for U.S. units. If the call fails, the zeroed
    // buffer does not match and inches are used.
    char measure[4] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, sizeof measure);
    return std::strcmp(measure, "0") == 0;
}

}  // namespace

BOOL GDIPRINT::GdiPageSetup(const std::function<void()>& endOpenDocument)
{
    const bool metric = UserMeasuresInMetric();
    // Dialog units in one inch, against 1440 twips. With metric units a margin of 900 twips
    // becomes 1588, is shown as 1590, and comes back as 901 when the user presses OK.
    const int units = metric ? 2540 : 1000;
    CWinApp* app = AfxGetApp();
    CPageSetupDialog dialog(PSD_MARGINS | PSD_SHOWHELP | (metric ? PSD_INHUNDREDTHSOFMILLIMETERS
                                                                  : PSD_INTHOUSANDTHSOFINCHES),
                            app ? app->m_pMainWnd : nullptr);
    ScaleMargins(settings.Margin, dialog.m_psd.rtMargin, units, 1440);
    RoundMargins(dialog.m_psd.rtMargin);

    // The dialog borrows the layer's blocks and hands back its choice.
    PrinterDevice device;
    HGLOBAL mode = nullptr, names = nullptr;
    // Release gives up ownership because the common dialog may free or replace either block;
    // keeping the old handles as well would risk a double free.
    device.Lend(mode, names, [&] {
        mode = devMode.Release();
        names = devNames.Release();
        return 0;
    });
    const INT_PTR result = dialog.DoModal(device);
    // Runs before the result is looked at: after a cancel the layer needs its blocks back too.
    device.Lend(mode, names, [&] {
        devMode.Reset(mode);
        devNames.Reset(names);
        mode = names = nullptr;
        return 0;
    });
    if (result != IDOK) {
        if (const DWORD error = CommDlgExtendedError())
            TracePrintf("Common dialog error %ld\n", static_cast<long>(error));
        return FALSE;
    }

    RECT chosen = dialog.m_psd.rtMargin;
    RoundMargins(chosen);
    ScaleMargins(chosen, settings.Margin, 1440, units);
    {
        // The user's choice becomes the orientation that a later request for 0 returns to in
        // SetPageOrientation.
        GlobalLockScope<DEVMODEA> locked(devMode.Get());
        if (locked.Get())
            initialOrientation = locked.Get()->dmOrientation;
    }
    const DevNamesTexts texts = ReadDevNames(devNames.Get());
    // Once settings agree with the names block, the next UpdateDevNames keeps that block instead
    // of rebuilding it.
    lstrcpynA(settings.Driver, texts.driver.c_str(), sizeof settings.Driver);
    lstrcpynA(settings.Device, texts.device.c_str(), sizeof settings.Device);
    lstrcpynA(settings.Output, texts.output.c_str(), sizeof settings.Output);
    // A document open on the old context would lose its pages so far and
    // fail its next page: it ends first.
    if (inDocument) {
        if (endOpenDocument)
            endOpenDocument();
        else
            GdiEndDoc();
    }
    GdiCreatePrinterDC();
    GdiNotifyUpdate();
    return TRUE;
}
