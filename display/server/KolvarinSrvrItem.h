#pragma once
// The display emulator's OLE item: the session's screen (all of it or a
// rectangle of cells), the screen as a table, or the configuration report,
// as plain text for the clipboard, a drag, a text file or a mail message.
// It draws nothing: containers get the text.
#include "display/server/ScreenText.h"
#include "platform/framework/COleServerItem.h"

#include <cstdint>

class CKolvarinDoc;
class ConfigurationArchive;
class ScreenPlanes;

class CKolvarinSrvrItem : public COleServerItem {
public:
    // Without an area the whole screen. The item announces CF_TEXT,
    // rendered when asked for.
    CKolvarinSrvrItem(CKolvarinDoc* document, int kind, const RECT* area = nullptr);
    ~CKolvarinSrvrItem() override;

    CKolvarinDoc* GetSessionDocument() const;

    void Serialize(CArchive& archive) override;
    BOOL OnDraw(CDC* dc, SIZE& size) override;
    BOOL OnGetExtent(DVASPECT aspect, SIZE& size) override;
    COleDataSource* OnGetClipboardData(BOOL includeLink, POINT* offset, SIZE* size) override;
    BOOL OnRenderFileData(FORMATETC* formatEtc, CFile* file) override;

    // The item's text into out; FALSE when the kind has nothing to render.
    BOOL RenderItemText(CArchive& out);
    void RenderScreenText(CArchive& out);
    // The text and a terminating zero as the data source's CF_TEXT.
    void AddTextFormat(COleDataSource* source);
    // The text into a new file at path; a file error is reported with it.
    void SaveTextFile(const char* path);
    // Mails the text as an attachment through MAPI32.DLL.
    void SendMail();

    // Set by the document for its embedded item.
    BOOL Embedded = FALSE;

    std::int32_t Kind;
    RECT Area;
    HMODULE MailLibrary = nullptr;

protected:
    // The screen of the document's first view that has the focus, while
    // the session is connected; nullptr otherwise.
    virtual const ScreenPlanes* FocusedScreen() const;
    // The first terminal view of the main window's active document, which
    // writes the configuration report; nullptr without one.
    virtual ConfigurationArchive* ReportView() const;
};
