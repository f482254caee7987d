// The print emulation object's life and its poll step: construction on a
// device, start and stop, the status poll with its link-error score, cancel
// and host reset, the read-ahead, and the end of a job by time-out.
#include "printer/print/IbmPrint.h"

#include "common/ResourceMessageBox.h"
#include "common/TraceClient.h"
#include "platform/framework/CUserException.h"
#include "printer/gdi/GdiOutput.h"
#include "printer/print/PrintClock.h"
#include "resources/brimoran/BrimoranIds.h"

namespace {

// More consecutive status errors than this stop the printer.
constexpr uint32_t kLinkErrorLimit = 20;
constexpr uint8_t kResetRestartsJob = 0x40;
constexpr uint8_t kStatusCancel = 0x01;
constexpr uint8_t kStatusResetAck = 0x08;
constexpr uint8_t kStatusStartStop = 2;
constexpr uint8_t kCancelCode = 8;

// One poll step at a time: a message box or a printer dialog inside a step
// runs a message loop that dispatches the timer again.
bool g_inPrintIdle = false;

class ReentryGuard {
public:
    explicit ReentryGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~ReentryGuard() { flag_ = false; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

IBMPRINT::IBMPRINT(GantrellDevice device, const char* path, const PrintEngineServices& services)
    : PRINTBUF(*services.clock), session(*services.clock), gdi(nullptr), xlateTable(nullptr),
      clock(services.clock) {
    session.Initialise(device);
    ownedGdi = services.makeGdi ? services.makeGdi(*this, path) : nullptr;
    if (!ownedGdi) AfxThrowUserException();
    gdi = ownedGdi.get();
    int charSet = session.info.HostCharSet;
    if (!IsKnownHostCharSet(charSet)) charSet = XlateTableFromCountry();
    SetXlateTable(charSet);
    InitPageEngine();
}

IBMPRINT::~IBMPRINT() {
    if (!ownedGdi) return;  // the page engine alone owns nothing
    if (fPrinterStarted) DoStartStop();
    // A printer paused before the program closes still holds the last job.
    if (gdi->IsInDocument()) {
        IBMEndPage();
        FinishPrint();
    }
    SetXlateTable(0);
}

BOOL IBMPRINT::SetTimeOut(int seconds) {
    pageTimeOut = 2000 * seconds;
    idleTimeOut = 1000 * seconds;
    return TRUE;
}

void IBMPRINT::DoStartStop() {
    fPrinterStarted = !fPrinterStarted;
    session.PrinterStarted = fPrinterStarted ? 1 : 0;
    session.StatusByte = kStatusStartStop;
    session.StartStopCode = kStatusStartStop;
    session.PrinterSession();
}

BOOL IBMPRINT::SetStarted(BOOL wanted) {
    if (!wanted != !fPrinterStarted) DoStartStop();
    return fPrinterStarted;
}

void IBMPRINT::FinishPrint() {
    gdi->GdiEndDoc();
    gdi->ClearRawData();
    twpPosY = 0;
    twpPosX = 0;
}

const SessionStatus* IBMPRINT::GetPrinterStatus() {
    session.GetStatus();
    return &session.status;
}

void IBMPRINT::PrintIdle() {
    if (g_inPrintIdle) return;
    ReentryGuard guard(g_inPrintIdle);
    if (!fPrinterStarted) return;

    session.GetStatus();
    if (session.lastError != 0) {
        if (++linkErrorCount > kLinkErrorLimit) {
            DoStartStop();
            FinishPrint();
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_TWINAX_ERROR_IN_PRINTIDLE);
        }
        return;
    }
    if (linkErrorCount > 0) --linkErrorCount;
    session.StatusByte = 0;
    session.StartStopCode = 0;

    if (fUserCancelRequest) {
        session.CancelCode = kCancelCode;
        session.StatusByte |= kStatusCancel;
        if (gdi->IsInDocument()) gdi->GdiAbortDoc();
        if (gdi->RawDataSent()) {
            gdi->ClearRawData();
            transparentCount = 0;
            fAsciiTransparent = false;
        }
    }
    if (session.status.ResetCode != 0) {
        session.PrinterCommand = 0;
        session.StatusByte |= kStatusResetAck;
        if (session.status.ResetCode == kResetRestartsJob) {
            DoStartStop();
            FinishPrint();
            DoStartStop();
        }
    }
    if (session.StatusByte != 0) {
        session.PrinterSession();
        if (!(session.CancelCode & kCancelCode)) return;
    }

    ReadAhead(session);
    if (length > 0) {
        if (session.lastError != 0) {
            TracePrintf("PrintIdle: read error %d, block not printed", static_cast<int>(session.lastError));
        } else {
            fPrinting = TRUE;
            IBMPrintBuffer();
        }
        return;
    }
    if (fUserCancelRequest) {
        Empty();
        fUserCancelRequest = FALSE;
        fPrinting = FALSE;
    }
    // The host sends no end of job: text still waiting in the line or field
    // buffer when the job times out is its last line and goes on the page
    // before the document ends, even when it started no page yet.
    const bool textWaiting = lineLength > 0 || fieldLength > 0;
    if (gdi->IsInDocument() || textWaiting) {
        const bool pageOpen = gdi->IsInPage() || textWaiting;
        uint32_t timeOut = static_cast<uint32_t>(pageOpen ? pageTimeOut : idleTimeOut);
        if (TicksElapsed(lastDataTick, clock->Now(), timeOut)) {
            fPrinting = FALSE;
            if (textWaiting && gdi->HasDeviceContext())
                FLUSH_LINE_BUFFER();
            FinishPrint();
        }
    }
}

void IBMPRINT::IBMPrintBuffer() {
    lastDataTick = clock->Now();
    if (!gdi->HasDeviceContext()) {
        TracePrintf("IBMPrintBuffer: can't print buffer");
        return;
    }
    if (fUserCancelRequest) {
        stretchCursor = length;
        return;
    }
    if (gdi->LastResult() < 0) {
        DoStartStop();
        FinishPrint();
        return;
    }
    if (dumpMode == kDumpHex) {
        HexDump();
        return;
    }
    SetPrintData(mainBuffer.data(), length, HeldLength());
    IBMInterpretStretch();
    stretchCursor = Cursor();
    lastDataTick = clock->Now();
}
