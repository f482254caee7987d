#pragma once
// The trace document: the lines received in this run and the trace file
// each of them is appended to the moment it arrives.
#include "common/PathName.h"
#include "platform/framework/CDocument.h"
#include "tracer/trace/TraceFileErrorGate.h"
#include "tracer/trace/TraceLineArray.h"

// What the views are told with UpdateAllViews.
constexpr LPARAM kHintLineAdded = 1;   // the hint object is the new TraceLine
constexpr LPARAM kHintListReplaced = 2;

class CQuillmarDoc : public CDocument {
public:
    CQuillmarDoc();
    ~CQuillmarDoc() override;

    // A WM_COPYDATA from a tracing program; always 0.
    LRESULT ReceiveTraceRecord(WPARAM sender, const COPYDATASTRUCT* data);
    // A time-stamped line of the viewer itself.
    void AddTracerLine(const char* text);
    void MarkTrace();

    // Starts a fresh scratch file, "untitled" in the program's directory.
    void NewTraceFile();
    // Makes the file at path the trace file (Save As and Open).
    BOOL SwitchTraceFile(const char* path);

    const CTraceLineArray& GetLines() const { return m_lines; }
    CTraceLineArray& GetLines() { return m_lines; }
    std::string GetTracePath() const { return m_tracePath.GetPath(); }
    BOOL IsUntitled() const { return m_fUntitled; }

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCSTR pathName) override;
    BOOL OnSaveDocument(LPCSTR pathName) override;
    void DeleteContents() override;

protected:
    // The user is told of a file that cannot be written, by its system error.
    virtual void ReportFileError(const char* path, DWORD osError);
    // The live file could not be moved to the chosen name.
    virtual void ReportMoveFailed(const char* from, const char* to);

private:
    void AddLine(int32_t source, char* text);
    void AppendLineToFile(const TraceLine* line);

    BOOL m_fUntitled = TRUE;
    CPathName m_tracePath;
    CTraceLineArray m_lines;
    TraceFileErrorGate m_fileErrors;
};
