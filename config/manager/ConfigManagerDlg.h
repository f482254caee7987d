// "Configure Connection Methods and Devices": every connection method of
// every driver the session server has installed and every device on each,
// as a tree, with the commands that add, change, rename and remove them and
// that make the session files ("customizations") naming a device.
#pragma once

#include "common/HelpControls.h"
#include "common/HelpDialog.h"
#include "common/SessionConfig.h"
#include "platform/framework/CImageList.h"
#include "platform/framework/CString.h"
#include "platform/gantrell/Gantrell.h"

#include <string>

struct PrinterSettings;

class CConfigManagerDlg : public CHelpDialog {
public:
    explicit CConfigManagerDlg(CWnd* parent = nullptr);
    ~CConfigManagerDlg() override;

    BOOL OnInitDialog() override;

    // 1 while a property sheet of this dialog, or a device removal, runs:
    // the refresh message is dropped then.
    int m_bSheetOpen = 0;
    CImageList m_imageList;
    // The session file to open after the dialog closed; empty: none.
    CString m_strOpenFile;
    CHelpTreeCtrl m_tree;

    // Image bases of the driver kinds: configured, in use, not configured.
    static int ImageBaseOfKind(int kind);
    // The name an item text carries after its first ": ", else the whole text.
    static CString NameFromItemText(const CString& text);

protected:
    afx_msg void OnAddRemoveMethod();
    afx_msg void OnNewDevice();
    afx_msg void OnNewCustomization();
    afx_msg void OnProperties();
    afx_msg void OnRemove();
    afx_msg void OnPrint();
    afx_msg void OnOptions();
    afx_msg void OnDblClk(NMHDR* header, LRESULT* result);
    afx_msg void OnSelChanged(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnGantrellRefresh(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void FillTree();
    void FillDevices(HTREEITEM methodItem, GantrellDriver driver, int slot, int family);
    void SetItemButtons(HTREEITEM item);
    void EnableButton(int id, BOOL enable);
    int ItemImage(HTREEITEM item) const;
    CString ItemName(HTREEITEM item) const;

    // The session files of a new device; FALSE when the user gave up.
    BOOL NewDisplaySessionFile(const char* deviceName);
    BOOL NewPrinterSessionFile(const char* deviceName);
    // Asks 6169 and opens the new display session file as the Yes asks.
    void OfferToOpenDisplayFile(const std::string& path);
    // The customization of a device whose name or kind changed follows it.
    void MoveCustomizationFile(const CString& oldName, BOOL oldDisplay, const CString& newName, BOOL newDisplay);

    // "Not Configured": a new method, then its first device.
    void NewMethodWithDevice(GantrellDriver driver);
    void RemoveDevice(HTREEITEM item);
    void RemoveMethod(HTREEITEM item);
};

// A new display session naming the device, and where the manager puts the
// session file of a device.
SessionConfig DisplayConfigFor(const char* deviceName);

// A new printer session: the session record and the printer's texts.
void DefaultPrinterSessionConfig(SessionConfig* session, PrinterSettings* printer);
