// What the session sheet's pages need from the display emulator's
// application object, which this library cannot name: the program installs
// them once at start-up. A page offers a command only when what it needs has
// been installed.
#pragma once

#include <windows.h>

#include <memory>

#include "common/EmulatorSettings.h"
#include "common/SessionConfig.h"
#include "platform/framework/CString.h"

struct SheetServices {
    // Key capture: mode 1 sends every key to `dialog` as
    // "QMRStr:QuorvinRefreshKey"; mode 0 (and no dialog) ends it.
    void (*SetKeyCapture)(int mode, HWND dialog) = nullptr;
    // The open-file dialogs start in the user's home directory.
    void (*SetCurrentToHomeDir)() = nullptr;
    // The font face a session file without one is read with.
    const char* (*DefaultFontFace)() = nullptr;

    // The session sheet's Apply and its Cancel after Apply: the record of
    // the main window's active document (nullptr without one), the
    // document's views told that its settings changed, and the main
    // frame's custom toolbar given the record's layout.
    SessionConfig* (*OpenSessionConfig)() = nullptr;
    void (*OpenSessionChanged)() = nullptr;
    void (*ApplyToolbarLayout)() = nullptr;

    // The General page: the program's settings record, the name of its
    // settings file and the directory the program started in.
    EmulatorSettings* (*ProgramSettings)() = nullptr;
    CString (*SettingsFile)() = nullptr;
    CString (*StartupDirectory)() = nullptr;
};

void InstallSheetServices(const SheetServices& services);
const SheetServices& GetSheetServices();

// The steps every page's "Copy From..." and the macro dialog's "Browse..."
// share: home directory first, then the open-file dialog with the
// framework's "Open" title. FALSE when the user cancelled.
class CPathName;
BOOL BrowseFromHomeDir(CPathName& chosen, UINT filterNameId, UINT filterPatternId);

// "Copy From...": a display session file chosen by the user, read whole;
// nullptr when the user cancelled.
std::unique_ptr<SessionConfig> ReadChosenSessionFile();
