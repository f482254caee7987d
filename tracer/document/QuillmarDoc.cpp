/*
 * Keeps the received lines in memory and in the trace file at once. A line from a tracing program,
 * from the viewer or from a mark goes through AddLine, which stamps and stores it, appends it to
 * the file and then tells the views. NewTraceFile empties the list and starts the scratch file;
 * SwitchTraceFile serves both open and save, changing the file but not the list. The error gate is
 * shared by these paths and is reset when the file changes.
 */
#include "tracer/document/QuillmarDoc.h"

#include "common/MessageText.h"
#include "common/TraceClient.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CFileException.h"
#include "resources/quillmar/QuillmarIds.h"
#include "tracer/trace/TraceFile.h"
#include "tracer/trace/TraceRecordCheck.h"

CQuillmarDoc::CQuillmarDoc() = default;

CQuillmarDoc::~CQuillmarDoc() = default;

LRESULT CQuillmarDoc::ReceiveTraceRecord(WPARAM, const COPYDATASTRUCT* data)
{
    ReceivedTraceLine received;
    if (TakeTraceLine(data, received))
        AddLine(received.origin, received.text);
    return 0;
}

void CQuillmarDoc::AddTracerLine(const char* text)
{
    CString copy(text ? text : "");
    // The line array overwrites line breaks in the buffer it is given, so the caller's constant
    // text is copied to a writable one; null becomes an empty line.
    std::string buffer = copy.str();
    AddLine(TraceSourceViewer, buffer.data());
}

void CQuillmarDoc::MarkTrace()
{
    char text[] = "Mark Trace";
    AddLine(TraceSourceMark, text);
}

void CQuillmarDoc::AddLine(int32_t source, char* text)
{
    TraceLine* line = m_lines.AddLine(source, text, true);
    if (!line)
        return;
    AppendLineToFile(line);
    UpdateAllViews(nullptr, kHintLineAdded, line);
}

void CQuillmarDoc::AppendLineToFile(const TraceLine* line)
{
    // A scratch file is gone once the viewer closes; closing asks to keep it.
    if (m_fUntitled)
        SetModifiedFlag(TRUE);
    const std::string path = m_tracePath.GetPath();
    const DWORD error = AppendTraceFileLine(path, TraceSourceTag(line->source), line->text);
    if (error == 0) {
        m_fileErrors.Succeeded();
        return;
    }
    // The line stays in the list; the user hears of the file once, not once
    // per line, until it can be written again.
    if (m_fileErrors.Failed())
        ReportFileError(path.c_str(), error);
}

void CQuillmarDoc::NewTraceFile()
{
    m_tracePath.SetFromModule(nullptr);
    m_tracePath.m_strName = "untitled";
    m_tracePath.m_strExt = "qzt";
    m_tracePath.MakePath();
    m_fUntitled = TRUE;
    m_fileErrors.Succeeded();
    const std::string path = m_tracePath.GetPath();
    if (DWORD error = DeleteTraceFile(path))
        ReportFileError(path.c_str(), error);

    m_lines.DeleteAll();
    std::string version = kTraceFileVersionLine;
    // Added straight to the list, without a stamp: the document's own AddLine would append to the
    // file, which was just deleted, and mark the document modified. CreateTraceFile writes the
    // same line to disk below.
    m_lines.AddLine(TraceSourceViewer, version.data(), false);
    UpdateAllViews(nullptr, kHintListReplaced, nullptr);

    if (DWORD error = CreateTraceFile(path)) {
        ReportFileError(path.c_str(), error);
        // Told once already: the lines that follow fail the same way.
        m_fileErrors.Failed();
    }
}

BOOL CQuillmarDoc::SwitchTraceFile(const char* path)
{
    const std::string current = m_tracePath.GetPath();
    // Saving under the present name needs no work, as lines are appended on arrival.
    if (CPathName(path).GetPath() == current)
        return TRUE;
    // A move carries the lines written so far to the new name. If untitled.qzt is to become an
    // existing run.qzt, MoveFileA refuses; the existing file is then opened instead, later lines
    // are appended to it, and the earlier ones stay in untitled.qzt.
    if (DWORD error = MoveTraceFile(current, path)) {
        ReportFileError(path, error);
        if (DWORD openError = OpenTraceFileForAppend(path)) {
            // The document stays as it was, its list and its current file
            // untouched: a failed Save As or Open must lose no line.
            ReportFileError(path, openError);
            return FALSE;
        }
        ReportMoveFailed(current.c_str(), path);
    }
    m_tracePath.SetPath(path);
    m_fUntitled = FALSE;
    m_fileErrors.Succeeded();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CQuillmarDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    NewTraceFile();
    return TRUE;
}

BOOL CQuillmarDoc::OnOpenDocument(LPCSTR pathName)
{
    return SwitchTraceFile(pathName);
}

BOOL CQuillmarDoc::OnSaveDocument(LPCSTR pathName)
{
    return SwitchTraceFile(pathName);
}

void CQuillmarDoc::DeleteContents()
{
    OutputDebugStringA("Deleteing document\n");
    NewTraceFile();
    CDocument::DeleteContents();
}

void CQuillmarDoc::ReportFileError(const char* path, DWORD osError)
{
    CString notAccessed;
    notAccessed.LoadString(IDS_FILE_NOT_ACCESSED);
    const int cause = CFileException::OsErrorToException(static_cast<LONG>(osError));
    CString text = CString(path) + notAccessed + FileErrorCauseText(cause);
    AfxMessageBox(text, MB_OK);
}

void CQuillmarDoc::ReportMoveFailed(const char* from, const char* to)
{
    CString text;
    text.Format(IDS_UNABLE_TO_MOVE, from, to);
    AfxMessageBox(text, MB_OK);
}
