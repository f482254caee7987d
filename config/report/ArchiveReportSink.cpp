/*
 * Appends each line to one growing string, ignoring counter and indent.
 */
#include "config/report/ArchiveReportSink.h"

BOOL CArchiveReportSink::WriteLine(int, int, const CString& text)
{
    m_text += text.str();
    m_text += "\r\n";
    return TRUE;
}
