#pragma once
// The per-session toolbar "Custom": up to 50 buttons for menu commands,
// macro buttons and host keys, laid out by the active session's
// SessionConfig (or the default layout without a session). The bar always
// holds 50 positions; the unused ones are hidden separators.
#include "display/view/AvailableButtons.h"
#include "common/SessionConfig.h"
#include "platform/framework/CToolBar.h"

class CCustomToolBar : public CToolBar {
public:
    // Bitmap 1216, 50 placeholder buttons, then the layout. FALSE when the
    // bitmap or the buttons cannot be set.
    BOOL Init();
    // Layout = the active session's CustomToolBar, else the default layout.
    void SelectLayout();
    void SetButtonsFromLayout();
    // SelectLayout, SetButtonsFromLayout, the frame's layout, a repaint.
    void ApplyLayout();

    const ToolbarButton* Layout() const { return m_pLayout; }

private:
    const ToolbarButton* m_pLayout = nullptr;
};

constexpr int CustomSeparatorWidth = 7;

// The SessionConfig of the main window's active document; nullptr without
// a main window or document.
SessionConfig* ActiveSessionConfig();
