// Texts of the message helper that need no window: the formatted message
// with its fixed 512-byte limit and the file-error cause texts.
#pragma once

#include <cstdarg>
#include <cstddef>

// The largest formatted message, in characters, without the terminating zero.
constexpr std::size_t kMessageTextLimit = 511;

// Formats `format` with `args` into `out` (room for `outSize` bytes, at least
// 1). A result longer than outSize - 1 characters is cut there; the text is
// always terminated. Returns the length of the stored text.
std::size_t FormatMessageTextV(char* out, std::size_t outSize, const char* format, va_list args);
std::size_t FormatMessageText(char* out, std::size_t outSize, const char* format, ...);

// The text shown for a file exception's cause code (0 to 14), else
// "UNKNOWN CAUSE".
const char* FileErrorCauseText(int cause);
