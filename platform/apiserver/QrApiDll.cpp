// QRAPIDLL.DLL, a test stand-in for the maker's API server: when it loads
// it makes the two server windows the display emulator looks for, and it
// logs what the emulator sends them and every UpdateQRAPI call. With
// QRAPI_NO_WINDOWS set it makes no windows, as a broken installation would.
// It is also the in-process end of the tests' API client: the commands a
// test sends by WM_COPYDATA it issues as the maker's servers do.
#include "platform/apiserver/ApiClientProtocol.h"
#include "platform/apiserver/ApiServerLog.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

namespace {

HWND g_dllServer = nullptr;
HWND g_ddeServer = nullptr;

// The registration record the emulator sends by address.
struct RegisterInfo {
    char Title[260];
    char ShortName[2];
};

// The request the maker's servers hand the emulator's frame.
struct Request {
    std::int32_t Reserved;
    UINT Message;
    WPARAM wParam;
    LPARAM lParam;
};

constexpr UINT IssueNext = WM_APP + 1;
constexpr UINT AnswerPosted = WM_APP + 2;

struct Issued {
    ApiClientCommand command;
    std::vector<std::uint8_t> buffer;
    LRESULT result;
};

// Commands wait here until the client's send is over: issued inside it, a
// request would come from another process's send, which the emulator
// refuses.
std::deque<ApiClientCommand> g_commands;
// Requests the frame posted on: answered once the posted message ran.
std::deque<Issued> g_posted;

BOOL CALLBACK FindFrame(HWND window, LPARAM found)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, "QuorvinClient:WClass") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void Answer(HWND server, const Issued& issued)
{
    std::vector<std::uint8_t> bytes(sizeof(ApiClientAnswer) + issued.buffer.size());
    const ApiClientAnswer answer = {issued.command.Id, static_cast<std::uint32_t>(issued.buffer.size()),
                                    static_cast<std::int64_t>(issued.result)};
    std::memcpy(bytes.data(), &answer, sizeof answer);
    if (!issued.buffer.empty())
        std::memcpy(bytes.data() + sizeof answer, issued.buffer.data(), issued.buffer.size());
    COPYDATASTRUCT data = {ApiClientAnswerKind, static_cast<DWORD>(bytes.size()), bytes.data()};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(issued.command.ReplyWindow)), WM_COPYDATA,
                        reinterpret_cast<WPARAM>(server), reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000,
                        &ignored);
}

void IssueCommand(HWND server)
{
    if (g_commands.empty())
        return;
    Issued issued = {g_commands.front(), {}, 0};
    g_commands.pop_front();
    const ApiClientCommand& c = issued.command;
    if (c.Options & ApiClientOption::Buffer)
        issued.buffer.assign(std::min(c.BufferSize, ApiClientMaxBuffer), static_cast<std::uint8_t>(c.Fill));
    Request request = {0, c.Message, static_cast<WPARAM>(c.WParam), static_cast<LPARAM>(c.LParam)};
    if (c.Options & ApiClientOption::Buffer)
        request.lParam = reinterpret_cast<LPARAM>(issued.buffer.data());
    HWND frame = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindFrame, reinterpret_cast<LPARAM>(&frame));
    static const UINT api = RegisterWindowMessageA("QMRStr:QuorvinAPI");
    const LPARAM address = (c.Options & ApiClientOption::NullRequest) ? 0 : reinterpret_cast<LPARAM>(&request);
    issued.result = frame ? SendMessageA(frame, api, c.Flags, address) : 0;
    ApiServerLog("request %u message=%X flags=%u result=%ld", c.Id, c.Message, c.Flags,
                 static_cast<long>(issued.result));
    if (c.Flags & 1) {
        // The frame's post is ahead of this one in the queue.
        g_posted.push_back(std::move(issued));
        PostMessageA(server, AnswerPosted, 0, 0);
        return;
    }
    Answer(server, issued);
}

LRESULT CALLBACK ServerProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA && lParam) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data->dwData != ApiClientCommandKind || data->cbData != sizeof(ApiClientCommand) || !data->lpData)
            return FALSE;
        ApiClientCommand command;
        std::memcpy(&command, data->lpData, sizeof command);
        g_commands.push_back(command);
        PostMessageA(wnd, IssueNext, 0, 0);
        return TRUE;
    }
    if (message == IssueNext) {
        IssueCommand(wnd);
        return 0;
    }
    if (message == AnswerPosted) {
        if (!g_posted.empty()) {
            Issued issued = std::move(g_posted.front());
            g_posted.pop_front();
            Answer(wnd, issued);
        }
        return 0;
    }
    if (message == WM_USER + 30 && lParam) {
        const auto* info = reinterpret_cast<const RegisterInfo*>(lParam);
        char title[261] = {};
        std::memcpy(title, info->Title, sizeof info->Title);
        char shortName[3] = {info->ShortName[0], info->ShortName[1], 0};
        ApiServerLog("WM_USER+30 main=%p title=%s short=%s", reinterpret_cast<void*>(wParam), title, shortName);
        return 0;
    }
    if (message == WM_USER + 31 && lParam) {
        char title[261] = {};
        std::memcpy(title, reinterpret_cast<const char*>(lParam), 260);
        ApiServerLog("WM_USER+31 main=%p title=%s", reinterpret_cast<void*>(wParam), title);
        return 0;
    }
    return DefWindowProcA(wnd, message, wParam, lParam);
}

HWND MakeWindow(HINSTANCE instance, const char* className)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ServerProc;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, className, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
}

}  // namespace

void ApiServerLog(const char* format, ...)
{
    char path[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("QRAPI_LOG", path, sizeof path) || !path[0])
        return;
    char line[600];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (FILE* log = std::fopen(path, "a")) {
        std::fprintf(log, "%s\n", line);
        std::fclose(log);
    }
}

extern "C" __declspec(dllexport) BOOL WINAPI UpdateQRAPI(HWND server, HINSTANCE program, BOOL systemAvailable)
{
    ApiServerLog("UpdateQRAPI server=%p instance=%p available=%d", reinterpret_cast<void*>(server),
                 reinterpret_cast<void*>(program), systemAvailable ? 1 : 0);
    return TRUE;
}

// QRAPIDDE.DLL calls this when it loads, so that loading it brings this
// library and its windows into the process.
extern "C" __declspec(dllexport) void WINAPI QrApiAttach()
{
    ApiServerLog("attached");
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        char none[8] = {};
        if (!GetEnvironmentVariableA("QRAPI_NO_WINDOWS", none, sizeof none)) {
            g_dllServer = MakeWindow(instance, "QuorvinDllServer:wClass");
            g_ddeServer = MakeWindow(instance, "QuorvinDdeServer:wClass");
        }
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        // Unloaded while the process goes on: the windows must not outlive
        // their window procedure.
        if (g_dllServer)
            DestroyWindow(g_dllServer);
        if (g_ddeServer)
            DestroyWindow(g_ddeServer);
    }
    return TRUE;
}
