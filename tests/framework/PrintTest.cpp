// Printing: the print and page-setup dialogs take the application's printer
// memory and hand it back, and the print loop runs a view's pages through
// its print virtuals onto the printer. Needs the test run's default printer
// "PDF", whose jobs land as PDF files.
#include "platform/framework/Framework.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CView.h"
#include "platform/framework/PrinterDevice.h"
#include "tests/framework/TestApp.h"
#include "tests/support/PdfJobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Presses OK in the dialog this thread shows, from inside its modal loop.
class OkPresser {
public:
    OkPresser() { m_timer = SetTimer(nullptr, 0, 50, &OkPresser::Tick); }
    ~OkPresser() { KillTimer(nullptr, m_timer); }
    OkPresser(const OkPresser&) = delete;
    OkPresser& operator=(const OkPresser&) = delete;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        EnumThreadWindows(GetCurrentThreadId(), &OkPresser::Press, 0);
    }
    static BOOL CALLBACK Press(HWND wnd, LPARAM)
    {
        char name[16] = {};
        GetClassNameA(wnd, name, sizeof name);
        if (lstrcmpA(name, "#32770") != 0 || !IsWindowVisible(wnd))
            return TRUE;
        PostMessageA(wnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(wnd, IDOK)));
        return FALSE;
    }

    UINT_PTR m_timer = 0;
};

// The device name in the blocks, read while they are lent.
std::string DeviceName(PrinterDevice& device)
{
    HGLOBAL mode = nullptr;
    HGLOBAL names = nullptr;
    return device.Lend(mode, names, [&] {
        GlobalLockScope<const DEVNAMES> lock(names);
        if (!lock.Get() || lock.Size() <= lock.Get()->wDeviceOffset)
            return std::string();
        return std::string(reinterpret_cast<const char*>(lock.Get()) + lock.Get()->wDeviceOffset);
    });
}

TEST(PrintDialogs, ChoiceIsHandedBackAndTheNextDialogStartsFromIt)
{
    PrinterDevice device;
    EXPECT_EQ(DeviceName(device), "");
    {
        OkPresser ok;
        CPageSetupDialog setup;
        ASSERT_EQ(setup.DoModal(device), IDOK);
    }
    EXPECT_EQ(DeviceName(device), "PDF");
    {
        OkPresser ok;
        CPrintDialog print(FALSE);
        ASSERT_EQ(print.DoModal(device), IDOK);
        // The print form returns the chosen printer's DC, owned by the dialog.
        ASSERT_NE(print.GetPrinterDC(), nullptr);
        EXPECT_EQ(GetDeviceCaps(print.GetPrinterDC(), TECHNOLOGY), DT_RASPRINTER);
    }
    EXPECT_EQ(DeviceName(device), "PDF");
}

// A view with a given number of pages (0: not known); each page says which
// it is. It may post WM_CLOSE to a window while a page prints, and then lets
// the abort procedure run as a spooler does while it takes the page.
class PageView : public CView {
public:
    using CView::OnFilePrint;

    UINT pagesWanted = 0;
    std::string job;
    HWND closeDuringJob = nullptr;
    std::vector<UINT> printed;
    bool ended = false;

    void OnDraw(CDC*) override {}
    void OnBeginPrinting(CDC*, CPrintInfo* info) override
    {
        if (pagesWanted)
            info->SetMaxPage(pagesWanted);
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        printed.push_back(info->m_nCurPage);
        const std::string text = "page " + std::to_string(info->m_nCurPage) + " of " + job;
        TextOutA(dc->GetSafeHdc(), info->m_rectDraw.left + 100, info->m_rectDraw.top + 100, text.data(),
                 static_cast<int>(text.size()));
        if (closeDuringJob) {
            ::PostMessageA(closeDuringJob, WM_CLOSE, 0, 0);
            AfxPrintAbortProc(dc->GetSafeHdc(), 0);
        }
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ended = true; }
};

// A main frame with a PageView, taken down at the end.
class PrintLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "printing", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault));
        hwnd = frame->m_hWnd;
        CCreateContext context;
        context.m_pNewViewClass = &AfxCreateObject<PageView, CView>;
        view = static_cast<PageView*>(AfxCreateView(frame, &context));
        ASSERT_NE(view, nullptr);
        view->job = "job " + std::to_string(GetTickCount());
        TheTestApp().m_pMainWnd = frame;
    }
    void TearDown() override
    {
        // Not the main window any more: its end must not post WM_QUIT.
        TheTestApp().m_pMainWnd = nullptr;
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }

    // The text of the job's PDF, which is deleted then.
    std::string PrintedText(UINT lastPage)
    {
        std::string text;
        const std::string pdf =
            jobs.WaitForJobWith("page " + std::to_string(lastPage) + " of " + view->job, &text, 60000);
        if (!pdf.empty())
            DeleteFileA(pdf.c_str());
        return text;
    }

    PdfJobs jobs;
    CFrameWnd* frame = nullptr;
    HWND hwnd = nullptr;
    PageView* view = nullptr;
};

TEST_F(PrintLoopTest, EveryPageOfAKnownCountIsPrintedOnItsOwnSheet)
{
    view->pagesWanted = 3;
    {
        OkPresser ok;
        view->OnFilePrint();
    }
    EXPECT_EQ(view->printed, (std::vector<UINT>{1, 2, 3}));
    EXPECT_TRUE(view->ended);
    EXPECT_TRUE(IsWindowEnabled(hwnd));  // disabled only for the job
    const std::string text = PrintedText(3);
    ASSERT_FALSE(text.empty()) << "no PDF in " << jobs.Directory();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);
    const size_t first = text.find("page 1 of " + view->job);
    const size_t second = text.find("page 2 of " + view->job);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, text.find('\f'));
    EXPECT_GT(second, text.find('\f'));
}

// A job of unknown length ends after its first page; a close that arrives
// during it waits until the job is over, so the view outlives its job.
TEST_F(PrintLoopTest, CloseDuringTheJobWaitsForItsEnd)
{
    view->closeDuringJob = hwnd;
    {
        OkPresser ok;
        view->OnFilePrint();
    }
    EXPECT_EQ(view->printed, std::vector<UINT>{1});
    EXPECT_TRUE(view->ended);
    ASSERT_TRUE(IsWindow(hwnd));
    MSG close;
    ASSERT_TRUE(PeekMessageA(&close, hwnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_FALSE(PrintedText(1).empty());
    TheTestApp().m_pMainWnd = nullptr;
    DispatchMessageA(&close);
    EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
