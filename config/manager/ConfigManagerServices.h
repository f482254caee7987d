// What the connection-method and device manager needs from the display
// emulator's application object, which this library cannot name: the
// program installs it once at start-up. Without it the manager still shows
// and edits the configuration, opens nothing and counts no other emulator.
#pragma once

#include <windows.h>

#include <string>

struct ConfigManagerServices {
    // Another display or printer emulator window than this program's own.
    BOOL (*IsAnotherEmulatorRunning)() = nullptr;
    // The program's settings file, which every session-file write stamps.
    std::string (*SettingsFile)() = nullptr;
    // The home directory for new session files and the start-up directory
    // used when it is empty.
    std::string (*HomeDirectory)() = nullptr;
    std::string (*StartupDirectory)() = nullptr;
    void (*SetCurrentToHomeDir)() = nullptr;
    // 0 no main window or no active document, 1 a document without a
    // session, 2 a document holding a session.
    int (*ActiveDocumentState)() = nullptr;
    // Opens a session file in this emulator, or starts another emulator.
    void (*OpenDocument)(const char* path) = nullptr;
    void (*StartDisplayEmulator)(const char* path) = nullptr;
    void (*StartPrinterEmulator)(const char* path) = nullptr;
    // A customization file moved: the active document that used the old
    // path or the old device name follows (path, recent-file entry,
    // LastFile, HostLinkName).
    void (*SessionFileRenamed)(const char* oldPath, const char* newPath, const char* oldName,
                               const char* newName) = nullptr;
    // The active document's connection description again, and a repaint.
    void (*RefreshActiveDocument)() = nullptr;
    // The main window, which takes the configuration-report commands and
    // shows the language-change notice; null without one.
    HWND (*MainWindow)() = nullptr;
    void (*ShowLanguageChanged)() = nullptr;
};

void InstallConfigManagerServices(const ConfigManagerServices& services);
const ConfigManagerServices& GetConfigManagerServices();
