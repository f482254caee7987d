// What the connection-method and device manager needs from the display
// emulator's application object, which this library cannot name: the
// program installs it once at start-up. Without it the manager still shows
// and edits the configuration, opens nothing and counts no other emulator.
// The program's settings, its settings file, its start-up directory and
// the move to the home directory are the session sheet's services, which
// the manager shares (ManagerSettingsFile, SessionPathOf).
#pragma once

#include <windows.h>

#include <string>

struct ConfigManagerServices {
    // Another display or printer emulator window than this program's own.
    BOOL (*IsAnotherEmulatorRunning)() = nullptr;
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

// The program's settings file, which every session-file write stamps; ""
// before the program installed its services.
std::string ManagerSettingsFile();
// The session file of a device in the home directory (the start-up
// directory while the home directory is not set).
std::string SessionPathOf(const char* deviceName, BOOL display);
