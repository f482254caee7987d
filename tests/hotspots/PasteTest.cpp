/*
 * Checks that pasted text turns into the right sequence of host keys. The Paste helpers wrap a
 * string in a PasteSource, run PasteLines on it and return the keys that a RecordingSink took, in
 * order. The sink also plays the terminal: it can run full, lack scan codes, report inhibited
 * input, or end a wait with a key press or a lost session.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/HostKeyCode.h"
#include "display/view/PasteKeys.h"

namespace {
// Records the keys; a queue of `room` entries that the wait empties.
class RecordingSink : public PasteKeySink {
public:
    std::vector<UINT> keys;
    // room is what a successful wait restores and free is what is left now. A test that wants a
    // full queue must lower both, or the first wait would lift the limit.
    int room = 1 << 30;
    int free = 1 << 30;
    int waits = 0;
    int keyPressAtWait = -1;  // the wait that sees a key press
    bool loseSessionAtWait = false;
    bool inhibited = false;
    bool scanCodesAbove7F = true;

    int SendHostKey(UINT code) override
    {
        // A refused key is neither counted nor recorded, so the caller has to send it again after
        // the wait.
        if (free == 0)
            return HostKeyPath::QueueFull;
        --free;
        keys.push_back(code);
        return HostKeyPath::Queued;
    }
    bool InputInhibited() override { return inhibited; }
    bool HasScanCodes(std::uint8_t) override { return scanCodesAbove7F; }
    // Only the Room result refills the queue. After a key press free stays as it was, so the next
    // send to a full queue is refused and waits anew.
    WaitResult WaitForRoom() override
    {
        ++waits;
        if (loseSessionAtWait)
            return SessionLost;
        if (waits == keyPressAtWait)
            return KeyPressed;
        free = room;
        return Room;
    }
};

std::vector<UINT> Paste(const std::string& text, PasteSettings settings, RecordingSink& sink)
{
    PasteSource source(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    PasteLines(source, settings, sink);
    return sink.keys;
}

std::vector<UINT> Paste(const std::string& text, PasteSettings settings)
{
    RecordingSink sink;
    return Paste(text, settings, sink);
}

std::vector<UINT> Keys(const std::string& chars)
{
    // Converts from char, so it suits plain ASCII; where char is signed, a byte such as 0xE9 would
    // come out sign-extended.
    return std::vector<UINT>(chars.begin(), chars.end());
}
std::vector<UINT> operator+(std::vector<UINT> a, const std::vector<UINT>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The first member drops empty lines, the second is the key sent for a line end.
constexpr PasteSettings Newline{false, HostKey::Newline};
constexpr PasteSettings NewlineNoBlank{true, HostKey::Newline};
const std::vector<UINT> Eol{HostKey::Newline};
}  // namespace

TEST(Paste, TheKeysOfTheText)
{
    // A lone CR gives FieldExit even where the line-end key is Newline, while CR LF and LF give
    // one line-end key. The NUL case passes its length of 5, since a plain literal would stop at
    // the NUL and prove nothing.
    struct Case { std::string text; PasteSettings settings; std::vector<UINT> keys; } cases[] = {
        {"AB\r\nC", Newline, Keys("AB") + Eol + Keys("C")},
        {"AB\rC", Newline, Keys("AB") + std::vector<UINT>{HostKey::FieldExit} + Keys("C")},
        {"\tX", Newline, std::vector<UINT>{HostKey::Tab} + Keys("X")},
        {"A\n\nB", Newline, Keys("A") + Eol + Eol + Keys("B")},
        {"A\n\nB", NewlineNoBlank, Keys("A") + Eol + Keys("B")},
        {"A\r\n\r\nB", NewlineNoBlank, Keys("A") + Eol + Keys("B")},
        {"A\nB", PasteSettings{}, Keys("A") + std::vector<UINT>{HostKey::FieldExit} + Keys("B")},
        // Control bytes other than TAB, CR and LF are not typed.
        {std::string("A\x01\x1B" "B"), Newline, Keys("AB")},
        // The text ends at a Ctrl-Z or its first NUL.
        {std::string("AB\x1A" "CD"), Newline, Keys("AB")},
        {std::string("AB\0CD", 5), Newline, Keys("AB")},
        {"", Newline, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paste(c.text, c.settings), c.keys) << c.text;
}

TEST(Paste, ALongLineStaysOneLine)
{
    // 254 characters and CR LF: the line end is one key even where the cut falls.
    std::string chars(254, 'x');
    // 254 characters and the CR fill a read of 255 bytes, which leaves the LF behind. Taken apart,
    // the CR would send FieldExit and the LF a second line end.
    EXPECT_EQ(Paste(chars + "\r\n", Newline), Keys(chars) + Eol);
    EXPECT_EQ(Paste(chars + "x\r\n", Newline), Keys(chars + "x") + Eol);
    // The tail of a long line is no empty line, with NoPasteBlank too.
    EXPECT_EQ(Paste(chars + "x\n", NewlineNoBlank), Keys(chars + "x") + Eol);
    // 600 characters need three reads, 255 + 255 + 90, and still give a single line end.
    std::string longer(600, 'y');
    EXPECT_EQ(Paste(longer + "\nZ", NewlineNoBlank), Keys(longer) + Eol + Keys("Z"));
}

TEST(Paste, ReadPasteLineCutsAt255Bytes)
{
    std::string text(300, 'a');
    text += "\r\n";
    PasteSource source(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    char line[PasteLineSize];
    // Starts as true to show that the first read clears it.
    bool continuation = true;
    EXPECT_EQ(source.ReadPasteLine(line, PasteLineSize, &continuation), 255);
    EXPECT_FALSE(continuation);
    // 302 - 255 leaves 45 characters and CR LF, which is folded into one '\n': 45 + 1 = 46.
    EXPECT_EQ(source.ReadPasteLine(line, PasteLineSize, &continuation), 46);
    EXPECT_TRUE(continuation);
    EXPECT_EQ(line[45], '\n');
    EXPECT_EQ(line[46], '\0');
    EXPECT_EQ(source.ReadPasteLine(line, PasteLineSize, &continuation), 0);
    PasteSource empty(nullptr, 10);
    EXPECT_EQ(empty.ReadPasteLine(line, PasteLineSize), 0);
}

TEST(Paste, NationalCharactersOnlyWithScanCodes)
{
    RecordingSink sink;
    EXPECT_EQ(Paste("\xE9", Newline, sink), std::vector<UINT>{0xE9});
    RecordingSink without;
    without.scanCodesAbove7F = false;
    // A character without scan codes is dropped, and those around it still go out.
    EXPECT_EQ(Paste("A\xE9" "B", Newline, without), Keys("AB"));

    KscnTable table{};
    // The table has a row of KscnRowSize bytes for each character code; one non-zero byte in a row
    // is enough.
    table[0xE9 * KscnRowSize + 1] = 0x3E;
    EXPECT_TRUE(KscnRowHasScanCodes(&table, 0xE9));
    EXPECT_FALSE(KscnRowHasScanCodes(&table, 0xE8));
    EXPECT_FALSE(KscnRowHasScanCodes(nullptr, 0xE9));
}

TEST(Paste, AFullQueueWaitsAndTheTextArrivesWholeAndInOrder)
{
    RecordingSink sink;
    // Each fill takes 7 keys, so 200 characters need at least 28 waits, above the 20 checked
    // below.
    sink.room = sink.free = 7;
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += static_cast<char>('A' + i % 26);
    EXPECT_EQ(Paste(text, Newline, sink), Keys(text));
    EXPECT_GT(sink.waits, 20);
}

TEST(Paste, AKeyPressEndsTheLineAndALostSessionThePaste)
{
    RecordingSink pressed;
    // Five keys, a wait that makes room, five more, then a wait that sees the key press: ten
    // arrive. The rest of that line and its line end are dropped, and the next line is still
    // typed.
    pressed.room = pressed.free = 5;
    pressed.keyPressAtWait = 2;
    EXPECT_EQ(Paste(std::string(50, 'k') + "\nNEXT", Newline, pressed), Keys(std::string(10, 'k')) + Keys("NEXT"));

    RecordingSink lost;
    // The first wait already loses the session, so only the five keys before it remain and no
    // later line is tried.
    lost.room = lost.free = 5;
    lost.loseSessionAtWait = true;
    EXPECT_EQ(Paste(std::string(50, 'k') + "\nNEXT", Newline, lost), Keys(std::string(5, 'k')));
}

TEST(Paste, InhibitedInputDropsTheRestOfTheLine)
{
    RecordingSink sink;
    // The first key of each line still goes out; the flag stops what follows it, the line end
    // included.
    sink.inhibited = true;
    EXPECT_EQ(Paste("ABC\nDE", Newline, sink), Keys("A") + Keys("D"));
}
