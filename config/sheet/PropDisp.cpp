/*
 * Moves the display options between the page's members and its controls, and keeps two things in
 * step with them: the example text follows the separator, and the sound file controls follow the
 * beep box. At the start the base class loads the controls from the members, then the example and
 * the enabled state are derived. The click handlers go the other way and read the controls through
 * UpdateData before they act on a member.
 */
#include "config/sheet/PropDisp.h"

#include <string>

#include "common/PathName.h"
#include "common/ResourceString.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/DocViewIds.h"
#include "resources/kolvarin/ConfigSessionIds.h"

BEGIN_MESSAGE_MAP(CPropDisp, CTKXPropertyPage)
    ON_BN_CLICKED(IDC_DISP_SEP_VERTICAL, OnSeparatorVertical)
    ON_BN_CLICKED(IDC_DISP_SEP_PERIOD, OnSeparatorPeriod)
    ON_BN_CLICKED(IDC_DISP_SEP_SPACE, OnSeparatorSpace)
    ON_BN_CLICKED(IDC_DISP_BLINKING, OnChanged)
    ON_BN_CLICKED(IDC_DISP_BLOCK, OnChanged)
    ON_BN_CLICKED(IDC_DISP_UNDERLINE, OnChanged)
    ON_BN_CLICKED(IDC_DISP_SHOW_SPOTS, OnChanged)
    ON_BN_CLICKED(IDC_DISP_BEEP, OnAudibleBeep)
    ON_BN_CLICKED(IDC_DISP_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CPropDisp::CPropDisp() : CTKXPropertyPage(IDD_PROP_DISP, 0) {}

CPropDisp::~CPropDisp() = default;

void CPropDisp::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DISP_EXAMPLE, m_staticExample);
    DDX_Check(pDX, IDC_DISP_BEEP, m_bAudibleBeep);
    DDX_Radio(pDX, IDC_DISP_BLOCK, m_nCursorShape);
    DDX_Check(pDX, IDC_DISP_BLINKING, m_bBlinking);
    DDX_Check(pDX, IDC_DISP_FLASH, m_bFlashCaption);
    DDX_Radio(pDX, IDC_DISP_SEP_VERTICAL, m_nSeparator);
    DDX_Check(pDX, IDC_DISP_SHOW_SPOTS, m_bShowHotSpots);
    DDX_Text(pDX, IDC_DISP_WAV, m_strWavFile);
    DDX_Check(pDX, IDC_DISP_ENABLE_SPOTS, m_bEnableHotSpots);
}

BOOL CPropDisp::OnInitDialog()
{
    CTKXPropertyPage::OnInitDialog();
    // A radio group without a choice holds -1, which gives '|' just as 0 does; 1 gives '.' and 2 a
    // blank.
    ShowSeparatorExample(m_nSeparator == 1 ? '.' : m_nSeparator == 2 ? ' ' : '|');
    EnableWav();
    return TRUE;
}

void CPropDisp::ShowSeparatorExample(char separator)
{
    const std::string example = LoadResourceString(IDS_SEPARATOR_EXAMPLE) + std::string(6, separator);
    m_staticExample.SetWindowText(example.c_str());
}

void CPropDisp::EnableWav()
{
    // Reads the member, not the check box, so callers must have brought m_bAudibleBeep up to date
    // first.
    for (UINT id : {IDC_DISP_WAV, IDC_DISP_BROWSE})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(m_bAudibleBeep ? TRUE : FALSE);
}

void CPropDisp::OnSeparator(char separator)
{
    UpdateData(TRUE);
    ShowSeparatorExample(separator);
    SetModified(TRUE);
}

void CPropDisp::OnSeparatorVertical() { OnSeparator('|'); }
void CPropDisp::OnSeparatorPeriod() { OnSeparator('.'); }
void CPropDisp::OnSeparatorSpace() { OnSeparator(' '); }

void CPropDisp::OnChanged()
{
    UpdateData(TRUE);
    SetModified(TRUE);
}

void CPropDisp::OnAudibleBeep()
{
    // The sound file's name stays as it is while the beep is off.
    if (UpdateData(TRUE))
        EnableWav();
}

void CPropDisp::OnBrowse()
{
    // Takes in every control first: UpdateData(FALSE) below writes all members back and would
    // otherwise undo whatever the user had just typed or ticked.
    if (!UpdateData(TRUE))
        return;
    CPathName path(static_cast<const char*>(m_strWavFile));
    if (path.Browse(TRUE, AFX_IDS_OPENFILE, IDS_FILTER_SOUND, IDS_FILTER_SOUND_EXT)) {
        m_strWavFile = path.GetPath().c_str();
        UpdateData(FALSE);
    }
}
