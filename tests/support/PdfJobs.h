#pragma once
// The CUPS PDF printer's output, as the printing tests see it: each job
// becomes a PDF file in the Out directory of /etc/cups/cups-pdf.conf, and
// pdftotext gives its text. Every wait has a time-out.
#include <windows.h>

#include <set>
#include <string>

class PdfJobs {
public:
    // Notes the PDF files there are now; only later ones count as new.
    PdfJobs();

    // The directory the jobs land in, as a Windows path ("" when unknown).
    const std::string& Directory() const { return m_directory; }
    // The first PDF file that appeared since construction whose text holds
    // `text`, or "" after the time-out. Fills `allText` with that file's text.
    std::string WaitForJobWith(const std::string& text, std::string* allText, DWORD timeoutMs);

    // The text of a PDF (pdftotext, layout kept), "" when it cannot be read.
    static std::string TextOf(const std::string& pdfPath);
    // pdftotext -bbox: every word with its box in points, page by page, as
    // XHTML; "" when it cannot be read.
    static std::string BoxesOf(const std::string& pdfPath);

private:
    std::set<std::string> PdfFiles() const;

    std::string m_directory;
    std::set<std::string> m_before;
};
