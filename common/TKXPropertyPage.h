// The property-page base with context help through its help map; every
// property page of the system derives from it.
#pragma once

#include "common/HelpMap.h"

#include "platform/framework/CPropertyPage.h"

class CTKXPropertyPage : public CPropertyPage {
public:
    // For pages made by type; keeps the page's Help button flag.
    CTKXPropertyPage();
    // The sheet shows no Help button for these pages.
    CTKXPropertyPage(UINT templateId, UINT captionId);
    ~CTKXPropertyPage() override;

    BOOL OnInitDialog() override;

    const HelpMap& GetHelpMap() const { return m_helpMap; }

protected:
    afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);

    HelpMap m_helpMap;
    UINT m_nHelpId = 0;

    DECLARE_MESSAGE_MAP()
};
