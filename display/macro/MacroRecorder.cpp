#include "display/macro/MacroRecorder.h"

#include <cstdio>
#include <memory>
#include "common/HostKeyCode.h"
#include "common/TraceClient.h"
#include "display/keyboard/HostKeyPath.h"
#include "display/macro/MacroText.h"

namespace {

constexpr UINT HostKeyOffset = 0x1000;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

MacroRecorder::MacroRecorder(std::string tempDirectory) : tempDirectory_(std::move(tempDirectory))
{
}

bool MacroRecorder::Record()
{
    if (recordState_ == Off) {
        char directory[MAX_PATH] = {};
        if (!tempDirectory_.empty())
            lstrcpynA(directory, tempDirectory_.c_str(), MAX_PATH);
        else if (!GetTempPathA(MAX_PATH, directory))
            return false;
        if (!GetTempFileNameA(directory, "qzm", 0, recordTempPath_)) {
            ReportSystemError("RecordKey: GetTempFileName", GetLastError(), FALSE, TRUE);
            return false;
        }
        cursorShift_ = false;
    }
    recordState_ = Recording;
    return true;
}

void MacroRecorder::Pause()
{
    if (recordState_ != Recording)
        return;
    RecordKey(PauseCode);
    recordState_ = Paused;
}

void MacroRecorder::AppendLine(const std::string& line)
{
    // Written as text-mode output would be, a line at a time, so a crash
    // loses at most the key being written.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(recordTempPath_, "ab"));
    if (!file) {
        TracePrintf("RecordKey: cannot open %s\n", recordTempPath_);
        return;
    }
    std::fputs(line.c_str(), file.get());
    std::fputs("\r\n", file.get());
    std::fflush(file.get());
}

void MacroRecorder::RecordKey(UINT code)
{
    if (code == PauseCode) {
        AppendLine("PAUSE");
        return;
    }
    // 0x100-0x1000 reach the queue as the host keys of the same rows.
    if (code >= 0x100 && code <= HostKeyOffset)
        code += HostKeyOffset;
    if (code < 0x100) {
        // A line feed cannot stand inside a line; nothing else is lost.
        if (code == '\n' || code == 0) {
            TracePrintf("RecordKey: 0x%x cannot be written\n", code);
            return;
        }
        AppendLine(std::string("SEND ") + static_cast<char>(code));
        return;
    }
    // A click moves the cursor with nameless keys; they are written as the
    // named keys that send the same scan codes.
    switch (code) {
    case CursorKey::ShiftMake:
        cursorShift_ = true;
        return;
    case CursorKey::ShiftBreak:
        cursorShift_ = false;
        return;
    case CursorKey::Right:
        code = cursorShift_ ? HostKey::FastRight : HostKey::Right;
        break;
    case CursorKey::Left:
        code = cursorShift_ ? HostKey::FastLeft : HostKey::Left;
        break;
    case CursorKey::Down:
        code = cursorShift_ ? HostKey::RollDown : HostKey::Down;
        break;
    case CursorKey::Up:
        code = cursorShift_ ? HostKey::RollUp : HostKey::Up;
        break;
    default:
        break;
    }
    std::string name = HostKeyNameOf(code);
    if (name.empty()) {
        TracePrintf("RecordKey: host key 0x%x has no name\n", code);
        return;
    }
    AppendLine("HOSTKEY (" + name + ")");
}

std::string WithMacroExtension(const std::string& path)
{
    std::size_t slash = path.find_last_of("\\/:");
    std::size_t dot = path.find_last_of('.');
    std::string stem = (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? path.substr(0, dot)
                                                                                                 : path;
    return stem + ".QZM";
}

bool MacroRecorder::Stop(MacroSaveDialogs& dialogs)
{
    if (recordState_ == Off)
        return false;
    // Until the file is saved the recording stays paused, ready for another Stop.
    recordState_ = Paused;
    std::string chosen;
    if (!dialogs.ChooseSaveName(chosen))
        return false;
    std::string target = WithMacroExtension(chosen);
    if (lstrcmpiA(target.c_str(), chosen.c_str()) != 0 && GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
        !dialogs.ConfirmReplace(target))
        return false;
    // Replacing in one move keeps the old file when the move fails.
    if (!MoveFileExA(recordTempPath_, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
        dialogs.ReportSaveFailure(target, GetLastError());
        return false;
    }
    recordState_ = Off;
    recordTempPath_[0] = '\0';
    return true;
}
