#pragma once
// The printer emulator's main window (dialog 102): started or paused, the
// host link, the page being printed, the Windows printer and the host
// device; Online, Cancel Job, Properties, Page Setup, Help and About. Its 50 ms timer drives the
// print emulation object.
#include "common/HelpDialog.h"
#include "common/PathName.h"
#include "platform/win32/Handles.h"

class IBMPRINT;

class CBrimoranDlg : public CHelpDialog {
public:
    explicit CBrimoranDlg(const char* sessionPath, CWnd* parent = nullptr);
    ~CBrimoranDlg() override;

    BOOL OnInitDialog() override;

    void RefreshAll(BOOL force);
    void RefreshStatus(BOOL force);
    void RefreshPageLine();
    void RefreshPrinterLine();
    void RefreshDeviceLine();
    void ShowStarted(BOOL started);
    void StartPrinting();
    void ApplyEngineSettings();
    void OpenRecordOrPlayback();
    void ApplyPageOptions();

protected:
    afx_msg LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnQueryDragIcon(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOnline();
    afx_msg void OnCancelJob();
    afx_msg void OnAbout();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnPrtUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg BOOL OnQueryEndSession();
    afx_msg LRESULT OnEndSession(WPARAM wParam, LPARAM lParam);
    afx_msg void OnHelpButton();
    afx_msg void OnProperties();
    afx_msg void OnPageSetup();
    DECLARE_MESSAGE_MAP()

private:
    IBMPRINT* Engine() const;
    // FALSE when the user keeps the printer running.
    BOOL CloseCheck();
    void RestoreWindowPosition();
    void SaveWindowPosition();
    void RearmTimer();
    void UpdateTexts();
    void ShowProperties();
    void ShowPageSetup();

    int m_started = 0;
    CPathName m_sessionPath;
    BitmapHandle m_startedBitmap;
    BitmapHandle m_pausedBitmap;
    int m_onePicture = 0;
    CString m_indicator, m_pageLine, m_printerLine, m_deviceLine;
    HICON m_icon = nullptr;
    // The record or playback file, closed with the window.
    FileHandle m_recordFile;
};
