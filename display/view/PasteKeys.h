// Pasted and dropped text typed into the host through the key path. The text
// comes from any program: it ends at its first NUL, a Ctrl-Z or the end of
// the block, whichever is first, and is cut into lines of at most 255 bytes.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "common/HostKeyCode.h"
#include "display/keyboard/HostKeyPath.h"

struct PasteSettings {
    bool noPasteBlank = false;                  // skip the empty lines of the text
    HostKeyCode eolKey = HostKey::FieldExit;    // the key a line feed sends
};

// What a paste needs of the view.
class PasteKeySink {
public:
    virtual ~PasteKeySink() = default;
    // The key path's result: HostKeyPath::Queued, InvalidCode or QueueFull.
    virtual int SendHostKey(UINT code) = 0;
    virtual bool InputInhibited() = 0;
    // Bytes above 0x7F are typed only when the session's KSCN row for them
    // has scan codes.
    virtual bool HasScanCodes(std::uint8_t character) = 0;
    // The key queue is full: let the session take keys for one tick.
    enum WaitResult { Room, KeyPressed, SessionLost };
    virtual WaitResult WaitForRoom() = 0;
};

// The KSCN row of a character holds at least one scan code.
bool KscnRowHasScanCodes(const KscnTable* table, std::uint8_t character);

// The text of a clipboard or drop block.
class PasteSource {
public:
    PasteSource(const std::uint8_t* data, std::size_t size);
    // One line into `buffer` (terminated): bytes up to and including a line
    // feed (a carriage return just before it dropped), or `size` - 1 bytes.
    // `continuation`: the line goes on from the previous one, cut at the
    // length limit. Returns the bytes stored, 0 at the end of the text.
    int ReadPasteLine(char* buffer, int size, bool* continuation = nullptr);

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_midLine = false;
};

constexpr int PasteLineSize = 256;

// The result of typing: false once the session went away.
enum class PasteResult { Done, LineCancelled, SessionLost };
PasteResult PasteLine(const char* text, const PasteSettings& settings, PasteKeySink& sink);
// Every line of the source; false when the session was lost on the way.
bool PasteLines(PasteSource& source, const PasteSettings& settings, PasteKeySink& sink);
