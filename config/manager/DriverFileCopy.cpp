/*
 * Opens the source, derives a plain destination name from it, opens the destination and lets the
 * LZ library expand or copy the data. Each step that fails reports its own message and returns,
 * and LzFile closes whatever was opened. The two report functions turn negative library results
 * into messages, naming the source or the destination according to the code.
 */
#include "config/manager/DriverFileCopy.h"

#include <lzexpand.h>

#include <vector>

#include "common/ResourceMessageBox.h"
#include "config/manager/DriverListFile.h"
#include "resources/kolvarin/DriverManagerIds.h"

namespace {

// An LZ library handle, closed whatever happens.
class LzFile
{
public:
    // Valid handles start at 0 and errors are negative, so a failed open can be stored too: Get
    // then returns the error code for the report, and the destructor closes nothing.
    explicit LzFile(int handle) : m_handle(handle) {}
    ~LzFile()
    {
        if (m_handle >= 0)
            LZClose(m_handle);
    }
    LzFile(const LzFile&) = delete;
    LzFile& operator=(const LzFile&) = delete;

    int Get() const { return m_handle; }
    bool IsOpen() const { return m_handle >= 0; }

private:
    int m_handle;
};

// The LZ calls take writable names.
std::vector<char> Writable(const std::string& text)
{
    std::vector<char> buffer(text.begin(), text.end());
    // The range above does not include the terminating zero that the library needs.
    buffer.push_back('\0');
    return buffer;
}

int OpenLz(const std::string& path, WORD mode)
{
    std::vector<char> name = Writable(path);
    OFSTRUCT opened = {};
    opened.cBytes = sizeof opened;
    return LZOpenFileA(name.data(), &opened, mode);
}

// The name (and extension) the compressed file records, or the file's own.
std::string ExpandedName(const std::string& source)
{
    std::vector<char> name = Writable(source);
    char expanded[MAX_PATH + 1] = {};
    // Any result but 1 is a failure; the source path then takes the place of the recorded name.
    if (GetExpandedNameA(name.data(), expanded) != 1)
        lstrcpynA(expanded, source.c_str(), sizeof expanded);
    const std::string whole = expanded;
    // Either name may carry a path. Only what follows the last separator or colon is kept:
    // A:\DRV\ABC.DLL gives ABC.DLL.
    const size_t cut = whole.find_last_of("\\/:");
    return cut == std::string::npos ? whole : whole.substr(cut + 1);
}

void WarnCannotOpen(const std::string& path)
{
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_CANNOT_OPEN_FILE, path.c_str());
}

}  // namespace

// Expects the negative result of an open call. A code without a message of its own is shown as a
// number.
void ReportLzOpenError(int result, const std::string& path)
{
    if (result == LZERROR_GLOBALLOC)
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_TOO_MANY_LZ_FILES);
    else if (result == LZERROR_BADINHANDLE)
        WarnCannotOpen(path);
    else
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_UNKNOWN_LZ_ERROR, result);
}

void ReportLzCopyError(int result, const std::string& source, const std::string& destination)
{
    switch (result) {
    case LZERROR_GLOBLOCK:
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_CANNOT_LOCK_HANDLE);
        break;
    case LZERROR_GLOBALLOC:
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_TOO_MANY_LZ_FILES);
        break;
    // Both codes concern the input side, so the message names the source.
    case LZERROR_READ:
    case LZERROR_BADINHANDLE:
        WarnCannotOpen(source);
        break;
    // A write error is the destination's (a full disk, a locked file): the
    // user must hear of it, or a half-written driver counts as installed.
    case LZERROR_BADOUTHANDLE:
    case LZERROR_WRITE:
        WarnCannotOpen(destination);
        break;
    default:
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_UNKNOWN_LZ_ERROR, result);
        break;
    }
}

// copied must not be null and is set only on success; showCopy may be empty.
BOOL CopyDriverFile(const std::string& source, const std::string& serverPath, std::string* copied,
                    const ShowCopyFunction& showCopy)
{
    LzFile from(OpenLz(source, OF_READ));
    if (!from.IsOpen()) {
        ReportLzOpenError(from.Get(), source);
        return FALSE;
    }
    // The recorded name comes from the disk: only a plain name in the
    // server's directory is written.
    const std::string destination = ServerDirectoryFile(serverPath, ExpandedName(source));
    if (destination.empty()) {
        WarnCannotOpen(source);
        return FALSE;
    }
    // OF_CREATE empties an existing file, so the source is opened and the name checked before this
    // point; an unreadable disk then leaves the server's old file intact.
    LzFile to(OpenLz(destination, OF_CREATE));
    if (!to.IsOpen()) {
        ReportLzOpenError(to.Get(), destination);
        return FALSE;
    }
    if (showCopy)
        showCopy(source, destination);
    // The result is the number of bytes written or a negative error code, so 0 for an empty file
    // counts as success.
    const LONG result = LZCopy(from.Get(), to.Get());
    if (result < 0) {
        ReportLzCopyError(static_cast<int>(result), source, destination);
        return FALSE;
    }
    *copied = destination;
    return TRUE;
}
