#include "PdfJobs.h"

#include "ProgramWindows.h"
#include "TestProcess.h"

#include <cstdlib>
#include <sstream>

namespace {

// A Unix path as Wine's drive Z: shows it, and back.
std::string WindowsPath(std::string unixPath)
{
    for (char& c : unixPath)
        if (c == '/')
            c = '\\';
    return "Z:" + unixPath;
}

std::string UnixPath(std::string windowsPath)
{
    if (windowsPath.rfind("Z:", 0) == 0 || windowsPath.rfind("z:", 0) == 0)
        windowsPath.erase(0, 2);
    for (char& c : windowsPath)
        if (c == '\\')
            c = '/';
    return windowsPath;
}

// The user's Unix home: Wine keeps HOME from its programs and tells it as
// WINEHOMEDIR ("\\??\\Z:\\root").
std::string UnixHome()
{
    if (const char* home = std::getenv("HOME"))
        return home;
    std::string wineHome = std::getenv("WINEHOMEDIR") ? std::getenv("WINEHOMEDIR") : "";
    if (wineHome.rfind("\\??\\", 0) == 0)
        wineHome.erase(0, 4);
    return UnixPath(wineHome);
}

// The Out line of cups-pdf.conf, ${HOME} expanded; ${HOME}/PDF by default.
std::string OutDirectory()
{
    const std::string home = UnixHome();
    std::string out = "${HOME}/PDF";
    std::istringstream conf(ReadAll("Z:\\etc\\cups\\cups-pdf.conf"));
    for (std::string line; std::getline(conf, line);) {
        if (line.rfind("Out ", 0) == 0) {
            out = line.substr(4);
            while (!out.empty() && (out.back() == '\r' || out.back() == ' '))
                out.pop_back();
        }
    }
    const std::string var = "${HOME}";
    if (const size_t at = out.find(var); at != std::string::npos)
        out.replace(at, var.size(), home);
    return WindowsPath(out);
}

// Starts a program without waiting for it: Wine gives no process handle
// that ends with a Unix program.
bool Start(const std::string& commandLine)
{
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION info = {};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

}  // namespace

PdfJobs::PdfJobs() : m_directory(OutDirectory()), m_before(PdfFiles()) {}

std::set<std::string> PdfJobs::PdfFiles() const
{
    std::set<std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((m_directory + "\\*.pdf").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        files.insert(m_directory + "\\" + found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}

namespace {

// Runs pdftotext with the options on a PDF and returns its output once it
// ends with `last`.
std::string PdfToText(const std::string& options, const std::string& pdfPath, const std::string& last)
{
    const std::string textPath = "/tmp/qv-pdfjob-" + std::to_string(GetCurrentProcessId()) + ".txt";
    const std::string windowsTextPath = WindowsPath(textPath);
    DeleteFileA(windowsTextPath.c_str());
    // pdftotext is a Unix program: Wine starts it from its Unix path, and it
    // takes Unix paths.
    if (!Start("/usr/bin/pdftotext " + options + " \"" + UnixPath(pdfPath) + "\" \"" + textPath + "\""))
        return "";
    std::string text;
    const DWORD start = GetTickCount();
    while ((text = ReadAll(windowsTextPath)).size() < last.size() ||
           text.compare(text.size() - last.size(), last.size(), last) != 0) {
        if (GetTickCount() - start > 20000) {
            text.clear();
            break;
        }
        Sleep(20);
    }
    DeleteFileA(windowsTextPath.c_str());
    return text;
}

}  // namespace

std::string PdfJobs::TextOf(const std::string& pdfPath)
{
    // Every page ends with a form feed, so the text is whole once it ends
    // with one.
    return PdfToText("-layout", pdfPath, "\f");
}

std::string PdfJobs::BoxesOf(const std::string& pdfPath)
{
    return PdfToText("-bbox", pdfPath, "</html>\n");
}

std::string PdfJobs::WaitForJobWith(const std::string& text, std::string* allText, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        for (const std::string& file : PdfFiles()) {
            if (m_before.count(file))
                continue;
            // A job still being written has no end-of-file mark yet.
            const std::string pdf = ReadAll(file);
            if (pdf.rfind("%%EOF") == std::string::npos || pdf.size() - pdf.rfind("%%EOF") > 8)
                continue;
            const std::string content = TextOf(file);
            if (content.find(text) != std::string::npos) {
                if (allText)
                    *allText = content;
                return file;
            }
        }
        if (GetTickCount() - start > timeoutMs)
            return "";
        PumpMessagesFor(100);
    }
}
