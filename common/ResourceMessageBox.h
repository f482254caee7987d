// The message helper of both emulators: every user-facing message is a
// string-table id with printf-style arguments, captioned with the product
// name, task-modal, and a stop-icon message offers to end the program.
#pragma once

#include <windows.h>

#include <cstdarg>

struct MessageBoxSettings {
    // The caption of every box; the application keeps the text alive (it
    // points into its product information) and may change it at any time.
    const char* productName = nullptr;
    // The module the strings come from (the language library while one is
    // loaded); null means the program's own module.
    HINSTANCE (*resourceModule)() = nullptr;
    // Called before every box; the display emulator closes its splash here.
    void (*beforeBox)() = nullptr;
    // "There has been a fatal error. \r\n  Do you wish to exit %s?"
    UINT fatalQuestionId = 6033;
    // "File Error:\n%s\n%s"
    UINT fileErrorId = 6179;
};

// Replaces the helper's settings (once at start-up, again when the language
// library changes).
void SetMessageBoxSettings(const MessageBoxSettings& settings);
const MessageBoxSettings& GetMessageBoxSettings();

// Shows string `stringId` formatted with the arguments. Returns the box's
// result. With the stop icon, question `fatalQuestionId` follows, and Yes
// posts WM_QUIT with `stringId` as the exit code. A missing string shows
// "------->  LoadString() failed.  #<id>" instead.
int ResourceMessageBox(UINT style, UINT stringId, ...);
int ResourceMessageBoxV(UINT style, UINT stringId, va_list args);

// A ready text in the same kind of box (product caption, task-modal, the
// before-box hook), for texts that are not in the string table.
int ProductMessageBox(const char* text, UINT style);

// The report of a file exception: "File Error:", the path and the text of
// `cause` (the framework's file-exception cause code), OK and no icon.
int ReportFileError(const char* path, int cause);
