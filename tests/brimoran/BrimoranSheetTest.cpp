// The property sheet and Page Setup of the real Brimoran.exe, paused on the
// demo host's printer and driven with window messages.
#include "tests/brimoran/BrimoranFixture.h"

#include <functional>

using namespace brimorantest;

namespace {

TEST_F(BrimoranSheet, OptionsKeepCustomNumbersAndCheckOnlyTheEditsThatCanChange)
{
    const std::string path = Session("opts.qzp", "DEMOPRT");
    WritePrivateProfileStringA("Printer", "CPI", "112", path.c_str());
    WritePrivateProfileStringA("Printer", "LPI", "0", path.c_str());
    HWND main = StartPaused(path);
    ASSERT_NE(main, nullptr);

    // Custom CPI 12 shown as ticked 12; the LPI 0 of the disabled edit
    // goes back as it came, and OK closes the sheet.
    HWND sheet = OpenSheet(main);
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, 0);
    EXPECT_EQ(IsDlgButtonChecked(page, 2020), BST_CHECKED);
    EXPECT_EQ(ControlText(page, 2021), "12");
    for (int id : {2010, 2011, 1014})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, id))) << id;
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    ASSERT_TRUE(WaitGone(sheet));
    // The test's file has no Orientation key: the save writes one.
    const DWORD start = GetTickCount();
    while (Key(path, "Orientation") == "?" && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    ASSERT_NE(Key(path, "Orientation"), "?") << "not saved";
    EXPECT_EQ(Key(path, "CPI"), "112");
    EXPECT_EQ(Key(path, "LPI"), "0");

    // An enabled edit out of range keeps the page open.
    sheet = OpenSheet(main);
    ASSERT_NE(sheet, nullptr);
    page = ShowPage(sheet, 0);
    for (const char* bad : {"0", "100"}) {
        SetDlgItemTextA(page, 2021, bad);
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        EXPECT_TRUE(AnswerSheetBox("Please enter an integer between 1 and 99.", IDOK)) << bad;
        EXPECT_TRUE(IsWindow(sheet));
    }
    SetDlgItemTextA(page, 2021, "12");
    page = ShowPage(sheet, 2);
    SetDlgItemTextA(page, 3503, "1000");
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    EXPECT_TRUE(AnswerSheetBox("Please enter an integer between 1 and 999.", IDOK));
    EXPECT_TRUE(IsWindow(sheet));
    SetDlgItemTextA(page, 3503, "5");

    // Unticked, the number is written plain.
    page = ShowPage(sheet, 0);
    Click(page, 2020);
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    ASSERT_TRUE(WaitGone(sheet));
    EXPECT_EQ(WaitForKey(path, "CPI", "12"), "12");
    EXPECT_EQ(WaitForKey(path, "TimeOut", "5"), "5");

    // The host's defaults on a laser printer: fit to page forced, the
    // overrides cleared, and the user told.
    sheet = OpenSheet(main);
    ASSERT_NE(sheet, nullptr);
    page = ShowPage(sheet, 0);
    EXPECT_EQ(IsDlgButtonChecked(page, 2020), BST_UNCHECKED);
    EXPECT_EQ(ControlText(page, 2021), "12");
    Click(page, 2033);
    Click(page, 2001);
    EXPECT_TRUE(
        AnswerSheetBox("When this option is selected the emulator will scale and rotate each print job so that it "
                       "will best fit onto a piece of paper.\nSelecting this option may override the paper "
                       "orientation you have selected from Page Setup.",
                       IDOK));
    EXPECT_EQ(IsDlgButtonChecked(page, 2033), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(page, 2020), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(page, 2005), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 2005)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 2011)));
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    ASSERT_TRUE(WaitGone(sheet));
    EXPECT_EQ(Key(path, "HostDefault"), "0");
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(m_program->WaitForExit(kWaitMs));
}

TEST_F(BrimoranSheet, TestingPageWritesTheTestModeAndARecordChangeOffersTheRestart)
{
    const std::string path = Session("test.qzp", "DEMOPRT");
    WritePrivateProfileStringA("Printer", "Test", "5", path.c_str());
    HWND main = StartPaused(path);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ControlText(main, 1013), "Test Hex");

    HWND sheet = OpenSheet(main);
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, 3);
    EXPECT_EQ(IsDlgButtonChecked(page, 1014), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(page, 3003), BST_CHECKED);
    Click(page, 1014);
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    ASSERT_TRUE(WaitGone(sheet));
    EXPECT_EQ(WaitForKey(path, "Test", "0"), "0");

    // Only the record file changes: the restart question, and OK closes.
    sheet = OpenSheet(main);
    ASSERT_NE(sheet, nullptr);
    page = ShowPage(sheet, 3);
    SetDlgItemTextA(page, 1024, (m_dir + "other.qzs").c_str());
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    EXPECT_TRUE(AnswerSheetBox("You have changed the settings of the record mode. These changes will not take effect "
                               "until you exit and restart this session. OK to exit now?",
                               IDOK));
    EXPECT_TRUE(m_program->WaitForExit(kWaitMs));
    EXPECT_EQ(Key(path, "RecordFile"), m_dir + "other.qzs");
}

struct WriteBackCase {
    const char* cpi;
    const char* lpi;
    const char* hostDefault;
    const char* cpiWritten;
    const char* lpiWritten;
};

// A number in an edit the user cannot change goes back as it came, so OK
// still closes the sheet.
TEST_F(BrimoranSheet, OkWritesBackTheNumbersOfDisabledEdits)
{
    const WriteBackCase cases[] = {
        {"10", "", "0", "10", "0"},
        {"0", "6", "1", "0", "6"},
    };
    for (const WriteBackCase& c : cases) {
        SCOPED_TRACE(std::string("CPI \"") + c.cpi + "\" LPI \"" + c.lpi + "\"");
        const std::string path = Session("back.qzp", "DEMOPRT");
        WritePrivateProfileStringA("Printer", "CPI", c.cpi, path.c_str());
        WritePrivateProfileStringA("Printer", "LPI", c.lpi, path.c_str());
        WritePrivateProfileStringA("Printer", "HostDefault", c.hostDefault, path.c_str());
        HWND main = StartPaused(path);
        ASSERT_NE(main, nullptr);
        HWND sheet = OpenSheet(main);
        ASSERT_NE(sheet, nullptr);
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        ASSERT_TRUE(WaitGone(sheet));
        ASSERT_TRUE(Settled(main));
        EXPECT_EQ(Key(path, "CPI"), c.cpiWritten);
        EXPECT_EQ(Key(path, "LPI"), c.lpiWritten);
        PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(m_program->WaitForExit(kWaitMs));
    }
}

TEST_F(BrimoranSheet, CustomLpiStaysDisabledWhateverIsTicked)
{
    HWND main = StartPaused(Session("lpi.qzp", "DEMOPRT"));
    ASSERT_NE(main, nullptr);
    HWND sheet = OpenSheet(main);
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, 0);
    // Scale to Page, Use Custom CPI, then the host's defaults (with the
    // laser printer's box) and off again.
    for (int id : {2033, 2020, 2020, 2033, 2001, 2001}) {
        SCOPED_TRACE(id);
        Click(page, id);
        if (id == 2001 && IsDlgButtonChecked(page, 2001) == BST_CHECKED) {
            EXPECT_TRUE(AnswerSheetBox(
                "When this option is selected the emulator will scale and rotate each print job so that it will "
                "best fit onto a piece of paper.\nSelecting this option may override the paper orientation you "
                "have selected from Page Setup.",
                IDOK));
        }
        ASSERT_TRUE(Settled(page));
        for (int lpi : {2010, 2011, 1014})
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, lpi))) << lpi;
    }
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    ASSERT_TRUE(WaitGone(sheet));
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(m_program->WaitForExit(kWaitMs));
}

// A list box's entries. Wine carries LB_GETTEXT's text across processes
// only in the wide form.
std::vector<std::string> ListEntries(HWND list)
{
    std::vector<std::string> entries;
    const LRESULT count = SendWithTimeout(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t wide[64] = {};
        DWORD_PTR length = 0;
        if (SendMessageTimeoutW(list, LB_GETTEXTLEN, i, 0, SMTO_ABORTIFHUNG, kWaitMs, &length) && length < 64)
            SendMessageTimeoutW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide), SMTO_ABORTIFHUNG, kWaitMs,
                                &length);
        char text[64] = {};
        WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        entries.push_back(text);
    }
    return entries;
}

// The fonts a PDF carries, as /BaseFont names without the subset tag.
std::vector<std::string> PdfFonts(const std::string& pdf)
{
    std::vector<std::string> fonts;
    const std::string bytes = ReadAll(pdf);
    const std::regex baseFont(R"(/BaseFont\s*/(?:[A-Z]{6}\+)?([A-Za-z0-9-]+))");
    for (std::sregex_iterator it(bytes.begin(), bytes.end(), baseFont), end; it != end; ++it)
        fonts.push_back((*it)[1]);
    return fonts;
}

// The Font page lists the printer's fixed-pitch faces; the face chosen
// prints the next job. The face lives only in the run (a session file's
// Font key is not read), so every face gets a run of its own.
TEST_F(BrimoranSheet, FontPageListsThePrintersFixedPitchFacesAndEachPrintsTheNextJob)
{
    m_store.UseOwnDemoHost();
    const std::string path = Session("font.qzp", "DEMOPRT");
    WritePrivateProfileStringA("Printer", "TimeOut", "1", path.c_str());
    std::vector<std::string> faces;
    for (size_t run = 0; run == 0 || run < faces.size(); ++run) {
        // Wine's PostScript driver faults inside ExtTextOut with this
        // OpenType face (a bare program drawing one word with it ends the
        // same way), so no job is printed with it here.
        if (run > 0 && faces[run] == "   Nimbus Mono PS")
            continue;
        const std::string word = "FACEJOB" + std::to_string(run);
        m_store.WriteFile("demo\\jobs\\font.job", HeldJob("text \"" + word + " MIXED words\"\nhex 15 0C\n"));
        HWND main = StartPaused(path);
        ASSERT_NE(main, nullptr);
        HWND sheet = OpenSheet(main);
        ASSERT_NE(sheet, nullptr);
        HWND page = ShowPage(sheet, 1);
        HWND list = GetDlgItem(page, 5001);
        const std::vector<std::string> entries = ListEntries(list);
        if (run == 0) {
            faces = entries;
            // Wine reports a family once for every character set.
            for (const char* face : {"   Courier", "   Nimbus Mono PS", "TT DejaVu Sans Mono"})
                EXPECT_EQ(std::count(faces.begin(), faces.end(), face), 1) << "\"" << face << "\"";
            for (const char* face : {"TT Courier New", "TT DejaVu Sans", "   Times", "   Helvetica"})
                EXPECT_EQ(std::count(faces.begin(), faces.end(), face), 0) << "\"" << face << "\"";
            std::vector<std::string> once = faces;
            std::sort(once.begin(), once.end());
            EXPECT_EQ(std::unique(once.begin(), once.end()), once.end()) << "a face twice";
            EXPECT_TRUE(std::is_partitioned(faces.begin(), faces.end(),
                                            [](const std::string& f) { return f.compare(0, 3, "   ") == 0; }));
            // The run's "TT Courier New" is not there: the first face is taken.
            EXPECT_EQ(SendWithTimeout(list, LB_GETCURSEL, 0, 0), 0);
            ASSERT_FALSE(faces.empty());
        } else {
            EXPECT_EQ(entries, faces);
            SendWithTimeout(list, LB_SETCURSEL, run, 0);
            PostMessageA(page, WM_COMMAND, MAKEWPARAM(5001, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        }
        const std::string face = faces[run];
        SCOPED_TRACE("\"" + face + "\"");
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        ASSERT_TRUE(WaitGone(sheet));
        ASSERT_TRUE(Settled(main));
        // The profile functions drop the blanks of the kind prefix.
        EXPECT_EQ(RawKey(path, "Font"), face.compare(0, 3, "   ") == 0 ? face.substr(3) : face);

        PdfJobs jobs;
        ASSERT_TRUE(SetStarted(main, true));
        std::string text;
        const std::string pdf = jobs.WaitForJobWith(word, &text, 60000);
        ASSERT_FALSE(pdf.empty()) << "no PDF job in " << jobs.Directory();
        EXPECT_NE(text.find(word + " MIXED words"), std::string::npos) << text;
        if (face.compare(0, 3, "TT ") == 0) {
            std::string name = face.substr(3);
            name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
            const std::vector<std::string> fonts = PdfFonts(pdf);
            EXPECT_NE(std::find(fonts.begin(), fonts.end(), name), fonts.end()) << "the job's font is not " << name;
        }

        // The run keeps the face: the sheet opens on it again.
        ASSERT_TRUE(SetStarted(main, false));
        sheet = OpenSheet(main);
        ASSERT_NE(sheet, nullptr);
        page = ShowPage(sheet, 1);
        EXPECT_EQ(SendWithTimeout(GetDlgItem(page, 5001), LB_GETCURSEL, 0, 0), static_cast<LRESULT>(run));
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        ASSERT_TRUE(WaitGone(sheet));
        PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(m_program->WaitForExit(kWaitMs));
    }
}

TEST_F(BrimoranSheet, BrowseOnTheTestingPageGivesTheRecordFileItsExtension)
{
    const std::string path = Session("browse.qzp", "DEMOPRT");
    WritePrivateProfileStringA("Printer", "Record", "1", path.c_str());
    WritePrivateProfileStringA("Printer", "RecordFile", (m_dir + "first.qzs").c_str(), path.c_str());
    HWND main = StartPaused(path);
    ASSERT_NE(main, nullptr);
    HWND sheet = OpenSheet(main);
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, 3);
    Press(page, 1020);
    HWND dialog = m_program->WaitForWindow("#32770", "Open");
    ASSERT_NE(dialog, nullptr);
    // The explorer style's name box is a combo box, the old style's an edit.
    HWND name = GetDlgItem(dialog, 0x47C) ? GetDlgItem(dialog, 0x47C) : GetDlgItem(dialog, 0x480);
    ASSERT_NE(name, nullptr);
    SendWithTimeout(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("REC"));
    Press(dialog, IDOK);
    ASSERT_TRUE(WaitGone(dialog));
    const std::string chosen = ControlText(page, 1024);
    EXPECT_EQ(chosen, LowerCase(m_dir) + "rec.qzs");
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    ASSERT_TRUE(WaitGone(sheet));
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(m_program->WaitForExit(kWaitMs));
}

// The job held until the test resumes, on a session with 1440-twip margins.
std::string EffectSession(const std::string& path, const char* timeOut)
{
    WritePrivateProfileStringA("Printer", "TimeOut", timeOut, path.c_str());
    RECT margins{1440, 1440, 1440, 1440};
    WritePrivateProfileStructA("Printer", "Margin", &margins, sizeof margins, path.c_str());
    return path;
}

struct EffectCase {
    const char* name;
    const char* timeOut;  // the session's
    int page;
    std::function<void(HWND page)> change;
    const char* job;
    const char* pdfText;  // the job's PDF holds it
    std::function<void(const std::string& pdf)> check;
};

double WordLeft(const std::string& pdf, const std::string& word)
{
    for (const PdfWord& w : WordsOf(PdfJobs::BoxesOf(pdf)))
        if (w.text == word)
            return w.xMin;
    return -1;
}

// What OK changes takes effect in the next job printed after resuming.
TEST_F(BrimoranSheet, SettingsChangedWhilePausedRuleTheNextJob)
{
    const EffectCase cases[] = {
        {"custom CPI 15", "1", 0,
         [](HWND page) {
             Click(page, 2020);
             SetDlgItemTextA(page, 2021, "15");
         },
         "text \"CPIA      CPIB\"\nhex 15 0C\n", "CPIB",
         [](const std::string& pdf) {
             EXPECT_NEAR(WordLeft(pdf, "CPIA"), 72, 0.05);
             EXPECT_NEAR(WordLeft(pdf, "CPIB"), 72 + 10 * 72.0 / 15, 0.05);
         }},
        // A document of a 600-second time-out would not end before the wait does.
        {"time-out 1", "600", 2, [](HWND page) { SetDlgItemTextA(page, 3503, "1"); }, "text \"TIMEOUTJOB\"\nhex 15\n",
         "TIMEOUTJOB", nullptr},
        {"hex test mode", "1", 3,
         [](HWND page) {
             Click(page, 1014);
             SendMessageA(GetDlgItem(page, 3002), BM_SETCHECK, BST_UNCHECKED, 0);
             SendMessageA(GetDlgItem(page, 3003), BM_SETCHECK, BST_CHECKED, 0);
         },
         // HEXJOB in the host's code
         "text \"HEXJOB\"\nhex 15 0C\n", "C8C5E7D1", nullptr},
    };
    m_store.UseOwnDemoHost();
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_store.WriteFile("demo\\jobs\\effect.job", HeldJob(c.job));
        const std::string path = EffectSession(Session("effect.qzp", "DEMOPRT"), c.timeOut);
        HWND main = StartPaused(path);
        ASSERT_NE(main, nullptr);
        HWND sheet = OpenSheet(main);
        ASSERT_NE(sheet, nullptr);
        HWND page = ShowPage(sheet, c.page);
        c.change(page);
        ASSERT_TRUE(Settled(page));
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        ASSERT_TRUE(WaitGone(sheet));
        ASSERT_TRUE(Settled(main));
        if (c.page == 3) {
            EXPECT_EQ(WaitForControlText(main, 1013, "Test Hex"), "Test Hex");
        }
        PdfJobs jobs;
        ASSERT_TRUE(SetStarted(main, true));
        std::string text;
        const std::string pdf = jobs.WaitForJobWith(c.pdfText, &text, 60000);
        ASSERT_FALSE(pdf.empty()) << "no PDF job with " << c.pdfText << " in " << jobs.Directory();
        if (c.check)
            c.check(pdf);
        StopAndClose(main);
    }
}

// Record and RecordFile are taken when the session starts: the sheet's
// change records nothing in this run, and the next run records.
TEST_F(BrimoranSheet, RecordModeChangedInTheSheetRecordsFromTheNextRun)
{
    m_store.UseOwnDemoHost();
    m_store.WriteFile("demo\\jobs\\rec.job", HeldJob("text \"RECJOB\"\nhex 15 0C\n"));
    const std::string path = EffectSession(Session("rec.qzp", "DEMOPRT"), "1");
    const std::string record = m_dir + "after.qzs";
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        HWND main = StartPaused(path);
        ASSERT_NE(main, nullptr);
        if (run == 0) {
            HWND sheet = OpenSheet(main);
            ASSERT_NE(sheet, nullptr);
            HWND page = ShowPage(sheet, 3);
            Click(page, 1023);
            ASSERT_TRUE(Settled(page));
            SetDlgItemTextA(page, 1024, record.c_str());
            PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
            // Staying in the session keeps the recording off until the restart.
            EXPECT_TRUE(AnswerSheetBox(
                "You have changed the settings of the record mode. These changes will not take effect until you "
                "exit and restart this session. OK to exit now?",
                IDCANCEL));
            ASSERT_TRUE(WaitGone(sheet));
            EXPECT_NE(ControlText(main, 1030), "SAR");
        } else {
            EXPECT_EQ(WaitForControlText(main, 1030, "SAR"), "SAR");
        }
        PdfJobs jobs;
        ASSERT_TRUE(SetStarted(main, true));
        ASSERT_FALSE(jobs.WaitForJobWith("RECJOB", nullptr, 60000).empty());
        StopAndClose(main);
        if (run == 0) {
            EXPECT_EQ(GetFileAttributesA(record.c_str()), INVALID_FILE_ATTRIBUTES);
        } else {
            EXPECT_NE(ReadAll(record).find("\xD9\xC5\xC3\xD1\xD6\xC2"), std::string::npos)
                << "no RECJOB in the host's code";
        }
    }
}

}  // namespace
