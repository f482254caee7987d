// Mail from the real Kolvarin.exe on the demo host: File > Send Mail with
// the screen and the configuration report's mail, each one MAPISendMail
// with its text file attached and the main window as the dialog's owner;
// the program's floating tool bars taking no input while the mail system
// has it, the results shown or not, the mail's files gone afterwards while files
// of the same names that were there stay, the two ways a mail system can
// be missing, and no mail without MAPI in WIN.INI.
#include "tests/kolvarin/KolvarinFixture.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kolvarintest {
namespace {

constexpr WPARAM kSendMail = 57612;
constexpr WPARAM kMailConfiguration = 32888;
constexpr int kCursorPane = 1;

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// One MAPISendMail as the stand-in logged it: its values by name.
using MailCall = std::map<std::string, std::string>;

std::string Value(const MailCall& call, const std::string& key)
{
    const auto found = call.find(key);
    return found == call.end() ? "<none>" : found->second;
}

std::vector<MailCall> MailCalls(const std::string& log)
{
    std::vector<MailCall> calls;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "MAPISendMail") {
            calls.emplace_back();
            continue;
        }
        const size_t equals = line.find('=');
        if (calls.empty() || equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        if (key == "subject" || key == "path" || key == "name" || key == "content") {
            calls.back()[key] = line.substr(equals + 1);
            continue;
        }
        // The other lines hold several "key=value" words.
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            const size_t at = word.find('=');
            if (at != std::string::npos)
                calls.back()[word.substr(0, at)] = word.substr(at + 1);
        }
    }
    return calls;
}

std::string TempDirectory()
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    return temp;
}

// The mail's file names in the temporary directory (its .txt and the .tmp
// GetTempFileName made beside it).
std::set<std::string> MailFiles()
{
    std::set<std::string> names;
    for (const char* pattern : {"scr*.txt", "scr*.tmp", "cfg*.txt", "cfg*.tmp"}) {
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((TempDirectory() + pattern).c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            continue;
        do
            names.insert(LowerCase(found.cFileName));
        while (FindNextFileA(find, &found));
        FindClose(find);
    }
    return names;
}

class KolvarinMail : public KolvarinTest {
protected:
    void SetUp() override
    {
        KolvarinTest::SetUp();
        InstallDemo();
        m_mapiLog = m_work + "mapi.log";
        m_resultFile = m_work + "mapi-result.txt";
        SetEnvironmentVariableA("MAPI_STANDIN_LOG", m_mapiLog.c_str());
        SetEnvironmentVariableA("MAPI_STANDIN_RESULT", m_resultFile.c_str());
        // Wine takes the load order from the Unix environment the program
        // inherits (the test's, set by CTest), not from its Windows one.
        char overrides[512] = {};
        GetEnvironmentVariableA("WINEDLLOVERRIDES", overrides, sizeof overrides);
        ASSERT_NE(std::string::npos, LowerCase(overrides).find("mapi32=n"))
            << "without mapi32=n Wine runs its own MAPI32 in place of the stand-in: " << overrides;
        char mapi[64] = {};
        m_hadMapi = GetProfileStringA("MAIL", "MAPI", "\x01", mapi, sizeof mapi) > 0 && mapi[0] != '\x01';
        m_mapi = mapi;
        WriteProfileStringA("MAIL", "MAPI", "1");
        // The program reads WIN.INI's file: the cached write goes there now.
        WriteProfileStringA(nullptr, nullptr, nullptr);
        m_filesBefore = MailFiles();
    }
    void TearDown() override
    {
        if (m_main)
            CloseProgram(m_main);
        for (const auto& planted : m_planted)
            DeleteFileA((TempDirectory() + planted.first).c_str());
        KolvarinTest::TearDown();
        SetEnvironmentVariableA("MAPI_STANDIN_LOG", nullptr);
        SetEnvironmentVariableA("MAPI_STANDIN_RESULT", nullptr);
        WriteProfileStringA("MAIL", "MAPI", m_hadMapi ? m_mapi.c_str() : nullptr);
        WriteProfileStringA(nullptr, nullptr, nullptr);
    }

    // The program from a folder of its own with the stand-in `library` as its
    // MAPI32.DLL (none when empty: with mapi32 native only, Wine's own is
    // not loaded either), on the sign-on screen of the demo host.
    bool StartConnected(const std::string& library, const std::string& layout = "")
    {
        std::vector<std::string> extra;
        if (!library.empty())
            extra.push_back(TestProcess::BinDirectory() + "\\..\\mapi\\" + library + "\\MAPI32.DLL");
        const std::string folder = ProgramFolder(extra);
        if (library.empty())
            DeleteFileA((folder + "MAPI32.DLL").c_str());  // an earlier start's
        const std::string session = SessionFile("Mail.qzd", "HostLinkName=DEMODSP\r\nActive=1\r\n" + layout);
        Start("\"" + session + "\"", folder);
        m_main = MainWindow();
        // The host's first screen has placed the cursor once its pane shows.
        HWND bar = m_main ? FindWindowExA(m_main, nullptr, STATUSCLASSNAMEA, nullptr) : nullptr;
        for (DWORD start = GetTickCount(); bar && GetTickCount() - start < kWaitMs; PumpMessagesFor(50)) {
            if (LOWORD(SendWithTimeout(bar, SB_GETTEXTLENGTHA, kCursorPane, 0)) > 0) {
                SetForegroundWindow(m_main);
                return true;
            }
        }
        return false;
    }

    // The command with the stand-in answering `result`; the calls logged
    // once there are `calls` of them (fewer when the deadline passed).
    std::vector<MailCall> Mail(WPARAM command, const char* result, size_t calls)
    {
        WriteAll(m_resultFile, result);
        PostMessageA(m_main, WM_COMMAND, command, 0);
        std::vector<MailCall> logged;
        for (DWORD start = GetTickCount(); GetTickCount() - start < kWaitMs; PumpMessagesFor(30)) {
            logged = MailCalls(ReadAll(m_mapiLog));
            if (logged.size() >= calls)
                break;
        }
        return logged;
    }

    // The command mailed with the stand-in answering 0, and what every mail
    // of the program hands MAPISendMail: its flags, the main window as owner
    // (holding the capture and "StayDisabled" during the call), one
    // attachment in the temporary directory by its name at no position.
    // Afterwards no box, the owner is itself again and the files are gone.
    MailCall MailedOnce(WPARAM command, const char* prefix)
    {
        const std::vector<MailCall> calls = Mail(command, "0", 1);
        EXPECT_EQ(1u, calls.size());
        const MailCall call = calls.empty() ? MailCall() : calls[0];
        EXPECT_TRUE(NoBoxAfterCommand());
        EXPECT_EQ("0", Value(call, "session"));
        EXPECT_EQ("0x9", Value(call, "flags")) << "MAPI_LOGON_UI | MAPI_DIALOG";
        EXPECT_EQ(kMainClass, Value(call, "owner"));
        EXPECT_EQ("1", Value(call, "capture"));
        EXPECT_EQ("1", Value(call, "StayDisabled"));
        EXPECT_EQ("1", Value(call, "ownerEnabled"));
        EXPECT_EQ("0", Value(call, "otherEnabled")) << "of " << Value(call, "otherWindows");
        EXPECT_EQ("1", Value(call, "files"));
        EXPECT_EQ("0", Value(call, "recipients"));
        const std::string name = LowerCase(Value(call, "name"));
        EXPECT_EQ(0, lstrcmpiA((TempDirectory() + name).c_str(), Value(call, "path").c_str())) << Value(call, "path");
        EXPECT_EQ(0u, name.rfind(prefix, 0)) << name;
        EXPECT_EQ(".txt", name.substr(name.size() < 4 ? 0 : name.size() - 4));
        EXPECT_EQ("-1", Value(call, "position"));

        EXPECT_EQ(nullptr, GetPropA(m_main, "StayDisabled"));
        EXPECT_TRUE(IsWindowEnabled(m_main));
        EXPECT_EQ(m_main, GetForegroundWindow());
        EXPECT_EQ(m_filesBefore, MailFiles());
        return call;
    }

    // The program's visible top-level windows that its main window owns
    // (its floating tool bars), once there are `count` of them.
    std::vector<HWND> OwnedWindows(size_t count) const
    {
        struct Walk {
            DWORD process;
            HWND main;
            std::vector<HWND> found;
        } walk = {m_program->Id(), m_main, {}};
        for (DWORD start = GetTickCount(); GetTickCount() - start < kWaitMs; PumpMessagesFor(30)) {
            walk.found.clear();
            EnumWindows(
                [](HWND wnd, LPARAM param) -> BOOL {
                    Walk& w = *reinterpret_cast<Walk*>(param);
                    DWORD process = 0;
                    GetWindowThreadProcessId(wnd, &process);
                    if (process == w.process && IsWindowVisible(wnd) && GetWindow(wnd, GW_OWNER) == w.main)
                        w.found.push_back(wnd);
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&walk));
            if (walk.found.size() >= count)
                break;
        }
        return walk.found;
    }

    // No box: a message sent after the call is handled in the loop of a box
    // if one came, so by the time it returns the box would be showing.
    ::testing::AssertionResult NoBoxAfterCommand() const
    {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(m_main, WM_NULL, 0, 0, SMTO_BLOCK, kWaitMs, &answer);
        if (HWND box = WaitForBox(*m_program, 0))
            return ::testing::AssertionFailure() << "a box says \"" << MessageBoxText(box) << "\"";
        if (!IsWindowEnabled(m_main))
            return ::testing::AssertionFailure() << "the main window is disabled";
        return ::testing::AssertionSuccess();
    }

    // The framework's mail messages: the box with the text, answered OK.
    ::testing::AssertionResult AnswerMailBox(const std::string& text) const
    {
        HWND box = WaitForBox(*m_program);
        if (!box)
            return ::testing::AssertionFailure() << "no message box; expected \"" << text << "\"";
        const std::string shown = MessageBoxText(box);
        Press(box, IDOK);
        for (DWORD start = GetTickCount(); IsWindow(box) && GetTickCount() - start < kWaitMs;)
            PumpMessagesFor(20);
        if (shown != text)
            return ::testing::AssertionFailure() << "box says \"" << shown << "\", expected \"" << text << "\"";
        return ::testing::AssertionSuccess();
    }

    std::string m_mapiLog;
    std::string m_resultFile;
    std::string m_mapi;
    bool m_hadMapi = false;
    std::set<std::string> m_filesBefore;
    // Text files of the mail's names that another program made: lower-case
    // name and content.
    std::map<std::string, std::string> m_planted;
    HWND m_main = nullptr;
};

TEST_F(KolvarinMail, FileSendMailAttachesTheScreenOwnedByTheMainWindow)
{
    ASSERT_TRUE(StartConnected("recorder"));
    const MailCall call = MailedOnce(kSendMail, "scr");
    EXPECT_EQ("AS/400 Screen", Value(call, "subject"));
    // The 24 rows of 80 cells, each ended by CR LF; "Sign On" on the first.
    const std::string content = FromHex(Value(call, "content"));
    ASSERT_EQ(24u * 82u, content.size()) << content;
    for (size_t row = 0; row < 24; ++row)
        EXPECT_EQ("\r\n", content.substr(row * 82 + 80, 2)) << "row " << row;
    EXPECT_EQ("Sign On", content.substr(35, 7)) << content;
}

TEST_F(KolvarinMail, FloatingToolBarsTakeNoInputWhileTheMailSystemHasIt)
{
    // The main and the function-key bar float, as the session file keeps them.
    std::string layout = "[Toolbars-Summary]\r\nBars=2\r\n";
    const struct {
        int bar;
        int y;
    } floating[] = {{0xE800, 200}, {0xE805, 320}};
    for (size_t i = 0; i < std::size(floating); ++i)
        layout += "[Toolbars-Bar" + std::to_string(i) + "]\r\nBarID=" + std::to_string(floating[i].bar) +
                  "\r\nVisible=1\r\nDockBarID=59423\r\nXPos=600\r\nYPos=" + std::to_string(floating[i].y) +
                  "\r\n";
    ASSERT_TRUE(StartConnected("recorder", layout));
    const std::vector<HWND> owned = OwnedWindows(2);
    ASSERT_EQ(2u, owned.size());
    ASSERT_TRUE(IsWindowEnabled(owned[0]) && IsWindowEnabled(owned[1]));
    // One is disabled already, as the program might for a reason of its own:
    // the mail leaves it so.
    EnableWindow(owned[1], FALSE);
    ASSERT_FALSE(IsWindowEnabled(owned[1]));

    const MailCall call = MailedOnce(kSendMail, "scr");
    EXPECT_LE(2, std::atoi(Value(call, "otherWindows").c_str()));
    EXPECT_TRUE(IsWindowEnabled(owned[0])) << "enabled again after the mail";
    EXPECT_FALSE(IsWindowEnabled(owned[1])) << "enabled by the mail";
}

TEST_F(KolvarinMail, TheConfigurationReportGoesWithItsOwnSubject)
{
    ASSERT_TRUE(StartConnected("recorder"));
    const MailCall call = MailedOnce(kMailConfiguration, "cfg");
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = sizeof computer;
    ASSERT_TRUE(GetComputerNameA(computer, &length) && length > 0);
    EXPECT_EQ(std::string("Quorvin Series Configuration for ") + computer, Value(call, "subject"));
    const std::string content = FromHex(Value(call, "content"));
    ASSERT_GT(content.size(), 2u);
    EXPECT_EQ(0u, content.rfind("Emulator Version: 4.0.4.1\r\n", 0)) << content;
    EXPECT_NE(std::string::npos, content.find("\r\nDevice Name: DEMODSP\r\n")) << content;
    EXPECT_EQ("\r\n", content.substr(content.size() - 2));
}

TEST_F(KolvarinMail, ATextFileThatExistsIsPassedOverAndKept)
{
    ASSERT_TRUE(StartConnected("recorder"));
    // GetTempFileName starts from the tick count's low 16 bits. The .txt of
    // each number the next second or so may start from exists already:
    // planted downwards from the far end until the count is about to reach
    // them (Wine writes the number without leading zeros, Windows in four
    // digits). A machine that writes files slowly gets a farther end, planted
    // down to the last one, until a second of numbers is left ahead.
    const auto ahead = [](DWORD number) {
        const DWORD distance = number - GetTickCount();
        return distance > 50 && distance < 0x80000000u;
    };
    DWORD end = GetTickCount();
    DWORD first = 0;
    for (DWORD horizon = 3000, round = 0; horizon <= 24000; horizon *= 2, ++round) {
        const DWORD planted = end;
        end = GetTickCount() + horizon;
        DWORD number = end;
        for (; number != planted && ahead(number); --number) {
            for (const char* format : {"scr%x.txt", "scr%04x.txt"}) {
                char name[16];
                std::snprintf(name, sizeof name, format, static_cast<unsigned>(number & 0xFFFF));
                if ((number & 0xFFFF) != 0 && m_planted.emplace(name, "planted " + std::to_string(number)).second)
                    WriteAll(TempDirectory() + name, m_planted[name]);
            }
        }
        if (round == 0)
            first = number + 1;
        if (end - GetTickCount() > 1500)
            break;
    }
    while (GetTickCount() - first > 0x80000000u)  // not yet reached
        PumpMessagesFor(5);
    // The program takes its first name as it takes the command.
    ASSERT_GT(end - GetTickCount(), 1000u) << "planting took too long: fewer than a second of numbers ahead";
    const std::vector<MailCall> calls = Mail(kSendMail, "0", 1);
    ASSERT_EQ(1u, calls.size());
    const std::string name = LowerCase(Value(calls[0], "name"));
    EXPECT_EQ(0u, m_planted.count(name)) << name;
    EXPECT_EQ(24u * 82u, FromHex(Value(calls[0], "content")).size());
    std::set<std::string> left = MailFiles();
    for (const auto& [file, content] : m_planted) {
        EXPECT_EQ(content, ReadAll(TempDirectory() + file)) << file;
        left.erase(file);
    }
    EXPECT_EQ(m_filesBefore, left) << "the mail's own files are gone";
}

TEST_F(KolvarinMail, OnlyAFailedSendIsShown)
{
    ASSERT_TRUE(StartConnected("recorder"));
    // Success, the user's cancel and a failed logon are the user's own doing.
    const struct {
        const char* result;
        const char* box;  // nullptr: nothing shown
    } cases[] = {
        {"0", nullptr},
        {"1", nullptr},  // MAPI_USER_ABORT
        {"3", nullptr},  // MAPI_E_LOGIN_FAILURE
        {"2", "Send Mail failed to send message."},  // MAPI_E_FAILURE
        {"0", nullptr},
    };
    size_t calls = 0;
    for (const auto& c : cases) {
        ++calls;
        ASSERT_EQ(calls, Mail(kSendMail, c.result, calls).size()) << "result " << c.result;
        if (c.box)
            EXPECT_TRUE(AnswerMailBox(c.box)) << "result " << c.result;
        // The files go once the command is done, after the box has closed.
        EXPECT_TRUE(NoBoxAfterCommand()) << "result " << c.result;
        EXPECT_EQ(m_filesBefore, MailFiles()) << "result " << c.result;
    }
}

TEST_F(KolvarinMail, AMissingOrInvalidMailSystemIsShown)
{
    const struct {
        const char* library;  // beside the program; "" none
        const char* box;
    } cases[] = {
        {"invalid", "Mail system DLL is invalid."},
        {"", "Unable to load mail system support."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        ASSERT_TRUE(StartConnected(c.library));
        PostMessageA(m_main, WM_COMMAND, kSendMail, 0);
        EXPECT_TRUE(AnswerMailBox(c.box));
        EXPECT_TRUE(NoBoxAfterCommand());
        EXPECT_FALSE(std::ifstream(m_mapiLog).good()) << "no stand-in was called";
        EXPECT_EQ(m_filesBefore, MailFiles());
        CloseProgram(m_main);
        m_main = nullptr;
    }
}

TEST_F(KolvarinMail, WithoutMapiInWinIniNeitherMailIsOffered)
{
    WriteProfileStringA("MAIL", "MAPI", "0");
    WriteProfileStringA(nullptr, nullptr, nullptr);
    ASSERT_TRUE(StartConnected("recorder"));
    for (WPARAM command : {kSendMail, kMailConfiguration}) {
        // Sent, not posted: it returns once the command has been refused or run.
        DWORD_PTR answer = 0;
        EXPECT_NE(0, SendMessageTimeoutA(m_main, WM_COMMAND, command, 0, SMTO_BLOCK, kWaitMs, &answer)) << command;
        EXPECT_TRUE(NoBoxAfterCommand()) << command;
    }
    EXPECT_FALSE(std::ifstream(m_mapiLog).good()) << "a disabled command mailed";
}

}  // namespace
}  // namespace kolvarintest
