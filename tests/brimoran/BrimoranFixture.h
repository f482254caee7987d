#pragma once
// The process tests' rig for the real Brimoran.exe on the demo host: a
// private session-server store with the demo configuration and session
// files in a scratch folder, the property sheet of a paused printer driven
// as the user drives it, and the words of the PDF printer's jobs.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/kolvarin/KolvarinFixture.h"
#include "tests/support/PdfJobs.h"

namespace brimorantest {

using namespace kolvarintest;

inline constexpr char kTargetClass[] = "QuorvinPrinter:WClass";
inline constexpr char kStopQuestion[] =
    "You are about to end the printer session, Please ensure that the printer is idle.\nOK to stop printer?";

class BrimoranProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CopyFileA(QV_DEMO_CONFIG, (m_store.Dir() + "DEMO5250.CFG").c_str(), FALSE));
        // No language library: the program's own resources.
        WritePrivateProfileStringA("Main", "Language", nullptr, "brimoran.ini");
        m_dir = m_store.Dir() + "sessions\\";
        CreateDirectoryA(m_dir.c_str(), nullptr);
    }

    std::string Session(const char* name, const char* device)
    {
        const std::string path = m_dir + name;
        WriteAll(path, std::string("[Session]\r\nHostLinkName=") + device +
                           "\r\n[Printer]\r\nHostDefault=0\r\nCondense=0\r\nCPI=10\r\nLPI=6\r\n");
        return path;
    }

    // The program runs from a folder of its own: the screen fonts it
    // installs from its start-up folder stay out of the other tests' way.
    TestProcess& Start(const std::string& arguments)
    {
        const std::string bin = TestProcess::BinDirectory() + "\\";
        const std::string folder = m_store.Dir() + "run";
        CreateDirectoryA(folder.c_str(), nullptr);
        for (const char* file : {"Brimoran.exe", "Gantrell.dll"})
            CopyFileA((bin + file).c_str(), (folder + "\\" + file).c_str(), FALSE);
        m_program = std::make_unique<TestProcess>("Brimoran.exe", arguments, folder);
        EXPECT_TRUE(m_program->Started()) << m_program->Error();
        return *m_program;
    }

    void TearDown() override
    {
        if (m_program && m_program->IsRunning())
            m_program->Close();
    }

    GantrellTestStore m_store;
    std::string m_dir;
    std::unique_ptr<TestProcess> m_program;
};

struct PdfWord {
    int page;
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// The words of pdftotext -bbox, with the page (from 1) each is on.
inline std::vector<PdfWord> WordsOf(const std::string& boxes)
{
    std::vector<PdfWord> words;
    const std::regex item(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    int page = 0;
    for (std::sregex_iterator it(boxes.begin(), boxes.end(), item), end; it != end; ++it) {
        if ((*it)[0].str() == "<page ")
            ++page;
        else
            words.push_back(
                {page, std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    }
    return words;
}

inline std::string ControlText(HWND dialog, int id)
{
    char text[512] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Waits until the control shows the text; the text it shows last.
inline std::string WaitForControlText(HWND dialog, int id, const std::string& wanted)
{
    const DWORD start = GetTickCount();
    std::string shown;
    while ((shown = ControlText(dialog, id)) != wanted && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    return shown;
}

// The property sheet of a paused printer, driven as the user drives it.
class BrimoranSheet : public BrimoranProcess {
protected:
    static constexpr char kSheetTitle[] = "Quorvin 5250 Printer Emulator";

    HWND StartPaused(const std::string& path)
    {
        m_mainTitle = path.substr(path.rfind('\\') + 1) + " - Quorvin 5250 Printer Emulator";
        TestProcess& program = Start("\"" + path + "\"");
        HWND main = WaitForVisibleWindow(program, "#32770");
        if (!main)
            return nullptr;
        return SetStarted(main, false) ? main : nullptr;
    }

    // Online switches the printer; Properties is enabled only while paused.
    static bool SetStarted(HWND main, bool started)
    {
        // Properties and Page Setup are enabled one after the other: both
        // must show the new state before a test looks at either.
        const auto reached = [main, started] {
            for (int id : {1011, 1020})
                if ((IsWindowEnabled(GetDlgItem(main, id)) != FALSE) == started)
                    return false;
            return true;
        };
        Press(main, 32);
        const DWORD start = GetTickCount();
        while (!reached() && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(20);
        return reached();
    }

    // A job the demo host holds back for about five seconds of a started
    // printer's reads: a printer paused at once prints it only when resumed.
    static std::string HeldJob(const std::string& statements) { return "pause 100\n" + statements + "end\n"; }

    // The window has handled everything sent to it before: its command
    // handler has returned.
    static bool Settled(HWND main)
    {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, kWaitMs, &result) != 0;
    }

    // A started printer closes after the stop question.
    void StopAndClose(HWND main)
    {
        PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        if (!IsWindowEnabled(GetDlgItem(main, 1011))) {
            EXPECT_TRUE(AnswerBox(*m_program, kStopQuestion, IDOK, main));
        }
        EXPECT_TRUE(m_program->WaitForExit(kWaitMs));
    }

    HWND OpenSheet(HWND main)
    {
        Press(main, 1011);
        return m_program->WaitForWindow("#32770", kSheetTitle);
    }

    static HWND ShowPage(HWND sheet, int index)
    {
        SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
        return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }

    // A check box changed as a click changes it.
    static void Click(HWND page, int id)
    {
        HWND box = GetDlgItem(page, id);
        SendMessageA(box, BM_SETCHECK,
                     SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        PostMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(box));
    }

    static bool WaitGone(HWND window)
    {
        const DWORD start = GetTickCount();
        while (IsWindow(window) && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(20);
        return !IsWindow(window);
    }

    // The value as the file holds it, blanks kept (the profile functions
    // drop leading blanks).
    static std::string RawKey(const std::string& path, const char* key)
    {
        const std::string wanted = std::string(key) + "=";
        for (const std::string& line : ReadLines(path))
            if (line.compare(0, wanted.size(), wanted) == 0)
                return line.substr(wanted.size());
        return "?";
    }

    static std::string Key(const std::string& path, const char* key)
    {
        char text[300] = {};
        GetPrivateProfileStringA("Printer", key, "?", text, sizeof text, path.c_str());
        return text;
    }

    // The save follows the sheet's closing: the key as soon as it reads
    // `wanted`, else what it reads at the deadline.
    static std::string WaitForKey(const std::string& path, const char* key, const std::string& wanted)
    {
        const DWORD start = GetTickCount();
        std::string value;
        while ((value = Key(path, key)) != wanted && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(30);
        return value;
    }

    // The message box over the sheet: a dialog of the program with a
    // message text.
    ::testing::AssertionResult AnswerSheetBox(const std::string& text, int button)
    {
        HWND main = m_program->WaitForWindow("#32770", m_mainTitle.c_str());
        const DWORD start = GetTickCount();
        HWND box = nullptr;
        while (!box && GetTickCount() - start < kWaitMs) {
            for (HWND window : m_program->TopLevelWindows()) {
                char name[16] = {};
                GetClassNameA(window, name, sizeof name);
                if (window != main && std::string(name) == "#32770" && IsWindowVisible(window) &&
                    GetDlgItem(window, 0xFFFF))
                    box = window;
            }
            if (!box)
                PumpMessagesFor(30);
        }
        if (!box)
            return ::testing::AssertionFailure() << "no box; expected \"" << text << "\"";
        const std::string shown = MessageBoxText(box);
        Press(box, button);
        WaitGone(box);
        if (shown != text)
            return ::testing::AssertionFailure() << "box says \"" << shown << "\"";
        return ::testing::AssertionSuccess();
    }

    std::string m_mainTitle;
};

}  // namespace brimorantest
