#pragma once
// What process tests and benchmarks do with a running program's windows and
// the text files it writes. Every wait has a time-out.
#include "tests/support/TestProcess.h"

#include <windows.h>

#include <string>
#include <vector>

constexpr DWORD kProcessWaitMs = 20000;

// A visible top-level window of the class in the process (a frame may exist
// a while before it is shown), other than `except`.
HWND WaitForVisibleWindow(const TestProcess& process, const char* className, DWORD ms = kProcessWaitMs,
                          HWND except = nullptr);

// A visible dialog or message box of the process, other than `except` (a
// program whose main window is a dialog).
HWND WaitForDialog(const TestProcess& process, DWORD ms = kProcessWaitMs, HWND except = nullptr);

// A descendant of a window, in any process, by its control id; with
// `visibleOnly` the first visible one (a property sheet keeps every page as
// a child, the hidden ones too).
HWND FindDescendant(HWND root, int id, bool visibleOnly = false);

// The message of a message box (its static text, id 0xFFFF).
std::string MessageBoxText(HWND box);

// Presses a dialog's button as the user would.
void Press(HWND dialog, int button);

// A file's bytes, and its lines without their CR LF ends.
std::string ReadAll(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);

// The clipboard's CF_TEXT, "" when there is none.
std::string ClipboardText();

// Waits until the file holds the text.
bool WaitForText(const std::string& path, const std::string& text, DWORD ms = kProcessWaitMs);

// Closes a program as the user does: WM_CLOSE to its window, then No (or
// OK) in every box it asks with, until it has ended.
void CloseAnsweringNo(TestProcess& program, HWND window);
