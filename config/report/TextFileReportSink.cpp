/*
 * Appends each line to an open file, leaving its number and indent unused.
 */
#include "config/report/TextFileReportSink.h"

#include "common/ResourceMessageBox.h"

BOOL CTextFileReportSink::WriteLine(int, int, const CString& text)
{
    try {
        // Joined first, so the text and its line end go out in one write.
        const CString line = text + "\n";
        m_file.Write(static_cast<LPCSTR>(line), static_cast<UINT>(line.GetLength()));
    } catch (const CFileException& e) {
        ReportFileError(CString("Disk File"), &e);
    }
    return TRUE;
}
