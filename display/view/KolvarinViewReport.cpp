// The configuration report's outputs from the terminal view: the printer
// through the print loop, a text file, and the text the clipboard and mail
// item takes. The report writes into the sink the print type selects.
#include "config/report/ArchiveReportSink.h"
#include "config/report/ConfigurationReport.h"
#include "config/report/PrinterReportSink.h"
#include "config/report/TextFileReportSink.h"
#include "common/PathName.h"
#include "common/ResourceMessageBox.h"
#include "display/app/KolvarinApp.h"
#include "display/document/KolvarinDoc.h"
#include "display/view/KolvarinView.h"
#include "display/server/KolvarinSrvrItem.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CFileException.h"
#include "platform/framework/MailAvailability.h"

namespace {

constexpr UINT IdsSaveAs = 61441;          // "Save As"
constexpr UINT IdsTextFiles = 2010;        // "Text Files (*.txt)"
constexpr UINT IdsTextFilePattern = 2011;  // "*.TXT"

CString ModuleFileName(HMODULE module)
{
    char path[MAX_PATH] = {};
    return GetModuleFileNameA(module, path, MAX_PATH) ? CString(path) : CString();
}

}  // namespace

int CKolvarinView::ReportConfiguration(CDC* pDC, BOOL countOnly)
{
    CKolvarinApp* app = KolvarinApp();
    CKolvarinDoc* doc = GetSessionDocument();
    ConfigurationReportSources sources;
    if (app) {
        sources.homeDirectory = app->GetStartupDirectory();
        sources.languageLibrary = app->LanguageDll ? ModuleFileName(app->LanguageDll) : CString();
        sources.settings = &app->Settings;
        sources.settingsFile = app->ProfileFile();
    }
    sources.exePath = ModuleFileName(nullptr);
    sources.documentPresent = doc != nullptr;
    sources.session = doc && doc->IsSessionLoaded() ? &doc->Config : nullptr;

    // The sink by print type; screen printing (1) has none, so the report
    // writes nothing.
    CPrinterReportSink printer(pDC ? pDC->GetSafeHdc() : nullptr);
    CTextFileReportSink file(ReportFile);
    CArchiveReportSink text;
    CReportSink* sink = PrintType == 2                   ? static_cast<CReportSink*>(&printer)
                        : PrintType == 3                 ? static_cast<CReportSink*>(&file)
                        : PrintType == 5 && ReportArchive ? static_cast<CReportSink*>(&text)
                                                         : nullptr;
    const int lines = CConfigurationReport(sources).ReportConfiguration(sink, countOnly);
    if (sink == &text)
        ReportArchive->Write(text.Text().data(), static_cast<UINT>(text.Text().size()));
    return lines;
}

void CKolvarinView::ArchiveConfiguration(CArchive* archive)
{
    PrintType = 5;
    ReportArchive = archive;
    ReportConfiguration(nullptr, FALSE);
    ReportArchive = nullptr;
    PrintType = 1;
}

void CKolvarinView::OnConfigurationPrint()
{
    PrintType = 2;
    ReportLines = ReportConfiguration(nullptr, TRUE);
    OnFilePrint();
    // Print Preview and later prints are of the screen again.
    PrintType = 1;
}

void CKolvarinView::OnConfigurationSaveText()
{
    CKolvarinApp* app = KolvarinApp();
    if (app)
        app->SetCurrentToHomeDir();
    CPathName path;
    if (!path.Browse(FALSE, IdsSaveAs, IdsTextFiles, IdsTextFilePattern))
        return;
    SaveConfigurationText(path.GetPath().c_str());
}

void CKolvarinView::SaveConfigurationText(const CString& path)
{
    CFileException error;
    if (!ReportFile.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &error)) {
        ReportFileError(path, &error);
        return;
    }
    PrintType = 3;
    ReportConfiguration(nullptr, FALSE);
    PrintType = 1;
    try {
        ReportFile.Close();
    } catch (const CFileException& e) {
        // The last buffered lines did not reach the disk.
        ReportFileError(path, &e);
        ReportFile.Abort();
    }
}

void CKolvarinView::OnConfigurationClipboard()
{
    // The clipboard's data source holds the item from here on; the text is
    // rendered while it is put there.
    auto* item = new CKolvarinSrvrItem(GetSessionDocument(), ScreenText::KindReport);
    item->CopyToClipboard(FALSE);
    item->ExternalRelease();
}

void CKolvarinView::OnConfigurationMail()
{
    auto* item = new CKolvarinSrvrItem(GetSessionDocument(), ScreenText::KindReport);
    item->SendMail();
    item->ExternalRelease();
}

void CKolvarinView::OnUpdateConfigurationMail(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_connected && MailAvailable());
}
