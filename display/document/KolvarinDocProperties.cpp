// The document's Session > Properties: the session property sheet over the
// open session, its record back and saved on OK, and afterwards the custom
// toolbar's layout, the page to open on next time and the language notice.
#include "display/document/KolvarinDoc.h"

#include <cstring>
#include <string>

#include "common/DriverLookups.h"
#include "config/sheet/SessProps.h"
#include "display/app/KolvarinApp.h"
#include "display/app/MainFrame.h"
#include "platform/framework/DocViewIds.h"

void CKolvarinDoc::OnSessionProperties()
{
    if (!IsSessionLoaded() && !ChooseAndOpenSessionFile())
        return;
    CKolvarinApp* app = KolvarinApp();
    // The name comes from a session file: never read past its field.
    const std::string device(Config.HostLinkName, strnlen(Config.HostLinkName, sizeof Config.HostLinkName));
    CSessProps sheet(AFX_IDS_APP_TITLE, nullptr, static_cast<UINT>(app->Settings.ActivePropPage),
                     FindDriverOfDevice(device.c_str()), SessPropsMode::Session, FALSE);
    sheet.SetSessionConfig(Config);
    if (sheet.DoModal() == IDOK) {
        sheet.GetSessionConfig(Config);
        UpdateConnectionDescription();
        UpdateAllViews(nullptr, SessionHint::SettingsChanged);
        DoSave(GetPathName().IsEmpty() ? nullptr : static_cast<LPCSTR>(GetPathName()));
    }
    CMainFrame* frame = app->MainFrame();
    if (frame && frame->m_hWnd && frame->CustomBar.m_hWnd)
        frame->CustomBar.ApplyLayout();
    app->Settings.ActivePropPage = sheet.m_nActivePage;
    if (sheet.m_bLanguageChanged && frame && frame->m_hWnd)
        frame->ShowLanguageChangeNotice();
}
