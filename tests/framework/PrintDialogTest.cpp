// The print and page-setup dialogs take the application's printer memory and
// hand it back: a choice made in one is where the next one starts. Needs the
// test run's default printer "PDF".
#include "platform/framework/Framework.h"
#include "platform/framework/PrinterDevice.h"
#include "tests/framework/TestApp.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
