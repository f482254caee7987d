#pragma once
// The terminal view of a display session. The document tells it of
// connects, disconnects and settings changes and gives it the 50 ms tick;
// the view keeps the host screen in its planes and paints them. Each
// concern is a member of its own: planes and tables, the refresh against
// the session server, painting with its font, caret and scroll bars, the
// indicators, the alarm and the file-transfer hook.
#include "display/api/ApiHandlers.h"
#include "display/keyboard/GantrellKeySession.h"
#include "display/keyboard/HostKeyPath.h"
#include "display/view/AttributeColors.h"
#include "display/view/ConfigurationArchive.h"
#include "display/view/HostAlarm.h"
#include "display/view/HostRefresh.h"
#include "display/view/HotSpots.h"
#include "display/view/PasteKeys.h"
#include "display/view/ScreenCaret.h"
#include "display/view/ScreenFont.h"
#include "display/view/ScreenPainter.h"
#include "display/view/ScreenPlanes.h"
#include "display/view/ScreenScroller.h"
#include "display/view/ScreenSelection.h"
#include "display/view/ScreenWindow.h"
#include "display/view/SessionLink.h"
#include "display/view/TranslationTables.h"
#include "display/view/ViewMacros.h"
#include "display/view/ViewIndicators.h"
#include "display/view/ViewTick.h"
#include "display/view/VrxHook.h"
#include "platform/framework/CStdioFile.h"
#include "platform/framework/COleDropTarget.h"
#include "platform/framework/CView.h"

#include <string>

class CKolvarinDoc;
class CCmdUI;
class CArchive;

class CKolvarinView : public CView, private TickHost, private CellMarks, private PasteKeySink,
                      public ConfigurationArchive {
public:
    CKolvarinView();
    ~CKolvarinView() override;

    CKolvarinDoc* GetSessionDocument() const;
    // The document's tick; blink is set on the ticks that toggle blinking.
    void OnTick(BOOL blink);
    void OnUpdate(CView* sender, LPARAM hint, void* hintObject) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    // Whether the document last reported the session connected.
    BOOL IsSessionConnected() const { return m_connected; }
    // Set while the view has the keyboard focus.
    BOOL HasFocus = FALSE;

    // The message line's text while a session is described; empty otherwise.
    const std::string& ConnectionText() const { return m_connectionText; }

    // 0 without a session or planes, else 1.
    int RefreshScreen(BOOL full);

    const ScreenPlanes& Planes() const { return m_planes; }

    // The mouse selection, in cells (0-based, right and bottom exclusive;
    // empty: none), its fixed corner (-1, -1: none), where the left button
    // went down (x -1 while it is up) and the one-cell drop feedback.
    RECT Selection = {};
    GridCell SelectionAnchor = {-1, -1};
    POINT ButtonDownPoint = {-1, -1};
    RECT DropCell = {};
    const ViewIndicators& Indicators() const { return m_indicators; }

    // What a print job prints: 1 the screen; 2 the configuration report to
    // the printer, 3 to a text file, 5 into an archive (the report picks its
    // sink by it).
    int PrintType = 1;
    // The report's line count, counted before a configuration print.
    int ReportLines = 0;
    // The body lines of a page and their height, set for every page.
    int LinesPerPage = 1;
    int PrintLineHeight = 0;
    LOGFONTA PrintFontSpec = {};
    FontHandle PrintFont;
    CString HeaderLine1;
    CString HeaderLine2;

    // The configuration report (KolvarinViewReport.cpp): written into the
    // sink `PrintType` selects, or only counted; returns its line count.
    int ReportConfiguration(CDC* pDC, BOOL countOnly);
    // The report's text for the clipboard and mail item, into `archive`.
    void ArchiveConfiguration(CArchive* archive) override;
    // The report into a text file at `path`; a file that cannot be created
    // is reported.
    void SaveConfigurationText(const CString& path);
    // The text-file destination's file, in text mode, open while it is written.
    CStdioFile ReportFile;
    // The archive of `PrintType` 5, set while ArchiveConfiguration runs.
    CArchive* ReportArchive = nullptr;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    afx_msg void OnDestroy();
    // ESC while active in place in a container: editing there ends.
    afx_msg void OnCancelEditSrvr();
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg LRESULT OnDeadChar(WPARAM wParam, LPARAM lParam);
    // Keys for the host: typed characters, "QMRStr:QuorvinHostKey" and the
    // host-key commands, enabled while a session is connected.
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg LRESULT OnHostKey(WPARAM code, LPARAM lParam);
    afx_msg void OnHostKeyCommand(UINT id);
    afx_msg void OnUpdateHostKeyCommand(CCmdUI* cmdUI);
    afx_msg void OnUpdateIndicator(CCmdUI* cmdUI);
    afx_msg void OnUpdatePosition(CCmdUI* cmdUI);

    // Printing (KolvarinViewPrint.cpp).
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    afx_msg void OnFilePrintScreen();
    afx_msg void OnUpdateWhileConnected(CCmdUI* cmdUI);
    // The configuration report to the printer and to a text file.
    afx_msg void OnConfigurationPrint();
    afx_msg void OnConfigurationSaveText();
    // The configuration report's text on the clipboard.
    afx_msg void OnConfigurationClipboard();
    // The configuration report mailed, while connected and mail is set up.
    afx_msg void OnConfigurationMail();
    afx_msg void OnUpdateConfigurationMail(CCmdUI* cmdUI);

    // The programming interface's screen messages (KolvarinViewApi.cpp);
    // OnHostKey above answers "QMRStr:QuorvinHostKey".
    afx_msg LRESULT OnHostUpdate(WPARAM full, LPARAM lParam);
    afx_msg LRESULT OnRC2Off(WPARAM wParam, LPARAM rowColumn);
    afx_msg LRESULT OnOff2RC(WPARAM wParam, LPARAM offset);
    afx_msg LRESULT OnGetCursor(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnApiSetCursor(WPARAM wParam, LPARAM rowColumn);
    afx_msg LRESULT OnGetScreen(WPARAM lengthPlane, LPARAM destination);
    afx_msg LRESULT OnGetSI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetDim(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetBlock(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetBlock(WPARAM wParam, LPARAM lParam);

    // Macro recording and playback (KolvarinViewMacro.cpp).
    afx_msg void OnMacroCommand(UINT id);
    afx_msg void OnUpdateMacroCommand(CCmdUI* cmdUI);
    afx_msg void OnMacroButton(UINT id);
    afx_msg void OnUpdateRecording(CCmdUI* cmdUI);

    // The mouse: clicks, rubber-band selection, word select, hot-spot
    // clicks, the context menu and the selection commands
    // (KolvarinViewMouse.cpp).
    BOOL PreTranslateMessage(MSG* msg) override;
    afx_msg LRESULT OnLButtonDown(WPARAM flags, LPARAM point);
    afx_msg LRESULT OnLButtonUp(WPARAM flags, LPARAM point);
    afx_msg LRESULT OnLButtonDblClk(WPARAM flags, LPARAM point);
    afx_msg LRESULT OnMouseMove(WPARAM flags, LPARAM point);
    afx_msg void OnEditSelectAll();
    afx_msg void OnEditClearSelection();
    afx_msg void OnUpdateWithSession(CCmdUI* cmdUI);
    afx_msg void OnUpdateWithSelection(CCmdUI* cmdUI);
    // The clipboard and drag and drop (KolvarinViewClipboard.cpp).
    afx_msg void OnEditCopy();
    afx_msg void OnEditCopyTable();
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditPaste(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // Connect and disconnect.
    void SetUpScreen();
    void FreeScreen();
    void ApplySettings();

    // Font, scrolling and caret.
    void CreateScreenFont();
    void AutoSizeFont();
    void SetScrollRanges();
    void FitScreen();
    void CreateScreenCaret();
    void DestroyScreenCaret();
    POINT CaretPosition() const;
    CaretCell CursorCell() const;
    void StorePlacement();

    // Indicators and the status bar.
    void UpdateIndicators() override;
    void UpdateConnectionText();
    void UpdateStatusBarNow();
    // True when the shift state changed.
    bool TakeShiftState();
    // SHIFT or CAPS LOCK went down or up: KS follows at once.
    void FollowShiftKey(UINT key);
    void SetViewCursor(bool overHotSpot);

    // TickHost
    void ScrollToCursor() override;
    void BlinkCells() override;
    void InputInhibitedChanged(bool on) override;
    void StepAidWait() override;
    void StepMacro() override { m_macros.StepMacro(); }
    void PumpKeys() override;
    // [Keyboard] Buffering of the program's settings, as it stands now.
    void TakeKeyboardBuffering();

    GantrellDevice Device() const;
    SessionConfig* Config() const;
    // What the programming interface reads of the screen.
    ApiScreen ApiView() const;

    // Selection and hot spots (KolvarinViewMouse.cpp).
    bool HasSession() const;
    SelectionGrid Grid() const;
    HotSpotScreen HotSpotView() const;
    void ClickMoveCursor(int x, int y);
    void BeginSelection(int x, int y);
    void ExtendSelection(int x, int y);
    void ClearSelection();
    void ResetSelection();
    void DrawSelectionFrame(BOOL emptyAfter);
    void DrawCellFrame(HDC dc, const RECT& cells);
    void SelectWord(int x, int y);
    void ShowDropCell(int x, int y);
    void ShowDropCellAtCursor();
    void HideDropCell();
    BOOL IsPointInSelection(int x, int y) const;
    BOOL IsOverHotSpot(int x, int y) const;
    BOOL HotSpotClick(UINT flags, int x, int y);
    void ShowContextMenu(POINT screenPoint);
    // Clipboard and drag and drop (KolvarinViewClipboard.cpp).
    class ViewDropTarget : public COleDropTarget {
    public:
        explicit ViewDropTarget(CKolvarinView& view) : m_view(view) {}
        DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keys, POINT point) override;
        DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keys, POINT point) override;
        void OnDragLeave(CWnd* wnd) override;
        BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, POINT point) override;

    private:
        CKolvarinView& m_view;
    };
    void RegisterDropTarget();
    void RevokeDropTarget();
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keys, POINT point);
    void DragSelection(int x, int y);
    void CopySelection(int kind);
    BOOL PasteFromDataObject(COleDataObject& data);
    // PasteKeySink
    int SendHostKey(UINT code) override;
    bool InputInhibited() override;
    bool HasScanCodes(std::uint8_t character) override;
    WaitResult WaitForRoom() override;
    ViewDropTarget m_dropTarget{*this};
    bool m_dropTargetRegistered = false;
    // CellMarks
    bool FrameCrosses(int first, int count) const override;
    void ToggleFrame(HDC dc) override;
    bool Inverted(int cell) const override;

    BOOL m_connected = FALSE;

    GantrellSessionLink m_link;
    ScreenPlanes m_planes;
    TranslationTables m_tables;
    COLORREF AttributeColors[AttributeColorCount] = {};
    ScreenFont m_font;
    ScreenPainter m_painter{m_planes, AttributeColors};
    ScreenCaret m_caret{CaretBlinkTime::Process()};
    ScreenScroller m_scroller{m_painter.Scroll(), m_caret};
    ScreenWindow m_window{m_painter, m_caret, m_planes};
    HostRefresh m_refresh{m_link, m_planes, m_window};
    ViewIndicators m_indicators;
    SystemAlarmOutput m_alarmOutput;
    HostAlarm m_alarm{m_alarmOutput};
    VrxHook m_vrx{m_link};
    GantrellKeySession m_keySession;
    ViewMacros m_macros{m_refresh, m_link, m_vrx, m_keys};
    HostKeyPath m_keys{m_keySession, m_macros.KeyPathHook()};
    ViewTick m_tick{m_refresh, m_alarm, m_vrx, m_planes, *this};

    BitmapHandle m_insertCaret;
    HCURSOR m_pointers[4] = {};
    bool m_shiftState = false;
    bool m_deadKeyPending = false;
    bool m_focusClickPending = false;
    bool m_stripShift = true;
    std::string m_connectionText;
};
