#pragma once
// The real program on the demo host with the API server stand-ins in its
// own folder: messages sent to its view from this process, and requests
// issued through the stand-in from the program's own thread.
#include "tests/kolvarin/KolvarinFixture.h"

#include <cstring>

#include "platform/apiserver/ApiClientProtocol.h"
#include "tests/support/CopyDataReceiver.h"

namespace kolvarintest {

constexpr UINT kViewId = 0xE900;  // the frame's first pane

// A position as the interface gives it: row in the low word, column above.
constexpr LRESULT RowColumn(int row, int column) { return (static_cast<LRESULT>(column) << 16) | row; }

// RegisterWindowMessageA gives the same number for the same string in every process of a session,
// so these match the program's own as long as the strings do.
struct ApiNames {
    UINT api = RegisterWindowMessageA("QMRStr:QuorvinAPI");
    UINT idle = RegisterWindowMessageA("QMRStr:QuorvinIdle");
    UINT hostUpdate = RegisterWindowMessageA("QMRStr:QuorvinHostUpdate");
    UINT hostKey = RegisterWindowMessageA("QMRStr:QuorvinHostKey");
    UINT rc2Off = RegisterWindowMessageA("QMRStr:QuorvinRC2Off");
    UINT off2Rc = RegisterWindowMessageA("QMRStr:QuorvinOff2RC");
    UINT getCursor = RegisterWindowMessageA("QMRStr:QuorvinGetCursor");
    UINT setCursor = RegisterWindowMessageA("QMRStr:QuorvinSetCursor");
    UINT getScreen = RegisterWindowMessageA("QMRStr:QuorvinGetScreen");
    UINT getSi = RegisterWindowMessageA("QMRStr:QuorvinGetSI");
    UINT getDim = RegisterWindowMessageA("QMRStr:QuorvinGetDim");
    UINT getBlock = RegisterWindowMessageA("QMRStr:QuorvinGetBlock");
    UINT setBlock = RegisterWindowMessageA("QMRStr:QuorvinSetBlock");
};

// Check answered before result: a request that got no reply also has result 0, which is a valid
// answer to many requests.
struct ApiAnswer {
    bool answered = false;
    LRESULT result = 0;
    std::string bytes;
};

class ApiProgramTest : public KolvarinTest {
protected:
    void SetUp() override
    {
        KolvarinTest::SetUp();
        InstallDemo();
    }
    void TearDown() override
    {
        // The variable lives in the test process, where it would otherwise carry over to programs
        // started by later tests.
        SetEnvironmentVariableA("GANTRELL_START_SCREEN", nullptr);
        if (main)
            CloseProgram(main);
        KolvarinTest::TearDown();
    }

    // The program on a session of the demo display (connected unless
    // `active` is 0), from a folder that holds the stand-ins.
    bool Open(const char* startScreen = nullptr, bool active = true, const std::string& moreSections = "")
    {
        const std::string servers = TestProcess::BinDirectory() + "\\..\\apiserver\\";
        const std::string folder = ProgramFolder({servers + "QRAPIDDE.DLL", servers + "QRAPIDLL.DLL"});
        // Has to come before Start, since a new process gets its copy of the environment when it
        // is created. A null startScreen removes the variable.
        SetEnvironmentVariableA("GANTRELL_START_SCREEN", startScreen);
        const std::string session =
            SessionFile("Api.qzd", std::string("HostLinkName=DEMODSP\r\nActive=") + (active ? "1" : "0") + "\r\n",
                        moreSections);
        Start("\"" + session + "\"", folder);
        main = MainWindow();
        if (!main)
            return false;
        view = GetDlgItem(main, kViewId);
        for (HWND window : m_program->TopLevelWindows()) {
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            if (std::strcmp(name, "QuorvinDllServer:wClass") == 0)
                server = window;
        }
        // On false main may still be set, so that TearDown can close the program.
        return view && server;
    }

    // Sent to the view from this process.
    LRESULT Direct(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        // Windows does not translate addresses in registered messages, so only plain values make
        // sense here; a pointer would be read in the program's address space.
        return SendWithTimeout(view, message, wParam, lParam);
    }

    // Issued by the stand-in inside the program.
    ApiAnswer Through(UINT message, WPARAM wParam, LPARAM lParam, std::uint32_t flags = 0,
                      std::uint32_t options = 0, std::uint32_t bufferSize = 0, std::uint8_t fill = 0)
    {
        ApiClientCommand command = {};
        // Answers to earlier calls can still be among the client's packets; a fresh id for each
        // call tells them apart.
        command.Id = ++m_nextId;
        command.Flags = flags;
        command.Message = message;
        command.Options = options | (bufferSize ? ApiClientOption::Buffer : 0);
        command.WParam = static_cast<std::int64_t>(wParam);
        command.LParam = static_cast<std::int64_t>(lParam);
        command.BufferSize = bufferSize;
        command.Fill = fill;
        command.ReplyWindow = reinterpret_cast<std::uintptr_t>(m_client.Handle());
        COPYDATASTRUCT data = {ApiClientCommandKind, sizeof command, &command};
        ApiAnswer answer;
        // A zero result means the command was not taken or timed out, so waiting for an answer
        // would be pointless.
        if (!SendWithTimeout(server, WM_COPYDATA, reinterpret_cast<WPARAM>(m_client.Handle()),
                             reinterpret_cast<LPARAM>(&data)))
            return answer;
        // The unsigned difference stays right when the tick count wraps round to 0.
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < kWaitMs) {
            for (const CopyDataReceiver::Packet& packet : m_client.Packets()) {
                ApiClientAnswer head = {};
                if (packet.kind != ApiClientAnswerKind || packet.data.size() < sizeof head)
                    continue;
                std::memcpy(&head, packet.data.data(), sizeof head);
                // Only an answer to this very command counts, and its size must be exactly the
                // header plus the buffer it announces.
                if (head.Id != command.Id || packet.data.size() != sizeof head + head.BufferSize)
                    continue;
                answer.answered = true;
                answer.result = static_cast<LRESULT>(head.Result);
                answer.bytes = packet.data.substr(sizeof head);
                return answer;
            }
            // Asks for one packet more than are stored, in short waits, so the outer loop keeps to
            // its own time limit.
            m_client.WaitFor(m_client.Packets().size() + 1, 50);
        }
        return answer;
    }

    // Polls the view until the message gives `expected`; the last result.
    LRESULT WaitForResult(UINT message, WPARAM wParam, LPARAM lParam, LRESULT expected, LRESULT mask = -1) const
    {
        LRESULT result = Direct(message, wParam, lParam);
        const DWORD start = GetTickCount();
        // Only the bits in mask are compared, so expected must have no bits outside it, or the
        // loop runs to the time limit. The result is returned unmasked.
        while ((result & mask) != expected && GetTickCount() - start < kWaitMs) {
            PumpMessagesFor(20);
            result = Direct(message, wParam, lParam);
        }
        return result;
    }

    ApiNames names;
    // Null until Open finds them. A test that closes the program itself must set main back to
    // null.
    HWND main = nullptr;
    HWND view = nullptr;
    HWND server = nullptr;

private:
    CopyDataReceiver m_client;
    std::uint32_t m_nextId = 0;
};

}  // namespace kolvarintest
