// File > Send Mail: the host screen as a mail message's attachment.
#include "display/document/KolvarinDoc.h"

#include "display/server/KolvarinSrvrItem.h"

void CKolvarinDoc::OnFileSendMail()
{
    if (!IsConnected())
        return;
    // A temporary item: it goes with the creator's reference once mailed.
    auto* item = new CKolvarinSrvrItem(this, ScreenText::KindScreen);
    item->SendMail();
    item->ExternalRelease();
}
