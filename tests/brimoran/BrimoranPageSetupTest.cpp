// Page Setup of the real Brimoran.exe, paused on the demo host's printer:
// the common dialog in the user's units, driven with window messages.
#include "tests/brimoran/BrimoranFixture.h"

#include <dlgs.h>

using namespace brimorantest;

namespace {

// The user's measurement system for the programs started meanwhile (Wine
// takes LOCALE_IMEASURE from here); the old value comes back at the end.
class UserMeasure {
public:
    explicit UserMeasure(const char* value)
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &m_key, nullptr);
        char old[8] = {};
        DWORD size = sizeof old;
        m_had =
            RegQueryValueExA(m_key, "iMeasure", nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS;
        m_old = old;
        RegSetValueExA(m_key, "iMeasure", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       static_cast<DWORD>(std::strlen(value) + 1));
    }
    ~UserMeasure()
    {
        if (m_had)
            RegSetValueExA(m_key, "iMeasure", 0, REG_SZ, reinterpret_cast<const BYTE*>(m_old.c_str()),
                           static_cast<DWORD>(m_old.size() + 1));
        else
            RegDeleteValueA(m_key, "iMeasure");
        RegCloseKey(m_key);
    }
    UserMeasure(const UserMeasure&) = delete;
    UserMeasure& operator=(const UserMeasure&) = delete;

private:
    HKEY m_key = nullptr;
    bool m_had = false;
    std::string m_old;
};

class BrimoranPageSetup : public BrimoranSheet {
protected:
    HWND OpenPageSetup(HWND main)
    {
        Press(main, 1020);
        // Wine's title of the dialog.
        return m_program->WaitForWindow("#32770", "Setup Page");
    }

    static RECT Margins(const std::string& path)
    {
        RECT margins{-1, -1, -1, -1};
        GetPrivateProfileStructA("Printer", "Margin", &margins, sizeof margins, path.c_str());
        return margins;
    }

    static void SetMargins(const std::string& path, RECT margins)
    {
        WritePrivateProfileStructA("Printer", "Margin", &margins, sizeof margins, path.c_str());
    }
};

struct UnitCase {
    const char* measure;  // iMeasure: "0" metric, "1" inches
    const char* shown1440;
    const char* shown1000;
    LONG back1000;  // twips after OK
};

// The margins appear in the user's units, rounded to tens of them; OK with
// nothing changed takes the printer's names and keeps the margins as far
// as those units hold them; Cancel changes nothing.
TEST_F(BrimoranPageSetup, MarginsShowInTheUsersUnitsAndOnlyOkSaves)
{
    const UnitCase cases[] = {
        {"0", "25.40", "17.60", 998},
        {"1", "1", "0.690", 994},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(std::string("iMeasure ") + c.measure);
        UserMeasure measure(c.measure);
        const std::string path = Session("setup.qzp", "DEMOPRT");
        SetMargins(path, {1440, 1000, 1440, 1440});
        HWND main = StartPaused(path);
        ASSERT_NE(main, nullptr);
        ASSERT_EQ(Key(path, "Driver"), "?");

        HWND dialog = OpenPageSetup(main);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ControlText(dialog, edt4), c.shown1440);
        EXPECT_EQ(ControlText(dialog, edt5), c.shown1000);
        EXPECT_EQ(ControlText(dialog, edt6), c.shown1440);
        EXPECT_EQ(ControlText(dialog, edt7), c.shown1440);
        Press(dialog, IDOK);
        ASSERT_TRUE(WaitGone(dialog));
        ASSERT_TRUE(Settled(main));
        const RECT kept = Margins(path);
        EXPECT_EQ(kept.left, 1440);
        EXPECT_EQ(kept.top, c.back1000);
        EXPECT_EQ(kept.right, 1440);
        EXPECT_EQ(kept.bottom, 1440);
        EXPECT_EQ(Key(path, "Driver"), "wineps.drv");
        EXPECT_EQ(Key(path, "Device"), "PDF");
        EXPECT_EQ(Key(path, "Output"), "CUPS:PDF");

        const std::string saved = ReadAll(path);
        dialog = OpenPageSetup(main);
        ASSERT_NE(dialog, nullptr);
        SetDlgItemTextA(dialog, edt4, "3");
        Press(dialog, IDCANCEL);
        ASSERT_TRUE(WaitGone(dialog));
        ASSERT_TRUE(Settled(main));
        EXPECT_EQ(ReadAll(path), saved);
        PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(m_program->WaitForExit(kWaitMs));
    }
}

// Pausing leaves the last job's document open: Page Setup's OK ends it
// before the new device context, and the next job has the new margins.
TEST_F(BrimoranPageSetup, OkWithTheLastJobsDocumentOpenKeepsThatJobWhole)
{
    UserMeasure inches("1");
    m_store.UseOwnDemoHost();
    m_store.WriteFile("demo\\jobs\\open.job",
                      "text \"OPENDOC\"\nhex 15\nend\n" + HeldJob("text \"NEWMARGIN\"\nhex 15 0C\n"));
    const std::string path = Session("opendoc.qzp", "DEMOPRT");
    WritePrivateProfileStringA("Printer", "TimeOut", "600", path.c_str());
    SetMargins(path, {1440, 1440, 1440, 1440});
    PdfJobs jobs;
    TestProcess& program = Start("\"" + path + "\"");
    HWND main = WaitForVisibleWindow(program, "#32770");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(WaitForControlText(main, 1013, "Page 1"), "Page 1");
    // Properties and Page Setup only while paused.
    for (int id : {1011, 1020})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main, id))) << id;
    ASSERT_TRUE(SetStarted(main, false));
    for (int id : {1011, 1020})
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, id))) << id;

    HWND dialog = OpenPageSetup(main);
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, edt4, "2.00");
    Press(dialog, IDOK);
    ASSERT_TRUE(WaitGone(dialog));
    EXPECT_EQ(WaitForControlText(main, 1013, "Idle"), "Idle");
    std::string text;
    const std::string first = jobs.WaitForJobWith("OPENDOC", &text, 60000);
    ASSERT_FALSE(first.empty()) << "the open document's job is lost";
    EXPECT_EQ(text.find("NEWMARGIN"), std::string::npos);
    EXPECT_EQ(Margins(path).left, 2880);

    ASSERT_TRUE(SetStarted(main, true));
    EXPECT_EQ(WaitForControlText(main, 1013, "Page 1"), "Page 1");
    // Closing the session ends the second job's document.
    StopAndClose(main);
    const std::string second = jobs.WaitForJobWith("NEWMARGIN", &text, 60000);
    ASSERT_FALSE(second.empty());
    const std::vector<PdfWord> words = WordsOf(PdfJobs::BoxesOf(second));
    auto found = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "NEWMARGIN"; });
    ASSERT_NE(found, words.end());
    EXPECT_NEAR(found->xMin, 144, 0.05);
}

}  // namespace
