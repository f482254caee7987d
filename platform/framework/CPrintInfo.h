#pragma once
// What one print job knows while the print loop runs it: the print dialog
// with the user's choices, the page count, the page being printed and where
// on it to draw.
#include <windows.h>

#include <memory>

#include "platform/framework/CPrintDialog.h"

class CPrintInfo {
public:
    CPrintInfo();

    // The pages the document has; 0xFFFF while unknown, and then the loop
    // prints until OnPrepareDC clears m_bContinuePrinting.
    void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    UINT GetFromPage() const;
    UINT GetToPage() const;

    std::unique_ptr<CPrintDialog> m_pPD;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    RECT m_rectDraw = {};  // the page's printable area, in logical units
};
