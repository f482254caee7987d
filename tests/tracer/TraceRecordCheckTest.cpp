// Which WM_COPYDATA payloads become trace lines, and how their text is read.
#include <gtest/gtest.h>

#include "tracer/trace/TraceRecordCheck.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A 272-byte record as another process lays it out.
std::vector<unsigned char> Record(int32_t command, int32_t destination, int32_t origin,
                                  int32_t options, const std::string& text)
{
    // Four 32-bit fields take 16 bytes and the text field the other 256, which makes 272. The zero
    // fill ends any text shorter than its field.
    std::vector<unsigned char> bytes(272, 0);
    const int32_t fields[4] = {command, destination, origin, options};
    std::memcpy(bytes.data(), fields, sizeof fields);
    // Longer text is cut at 256 bytes. Text of exactly 256 fills the field and leaves no
    // terminator.
    std::memcpy(bytes.data() + 16, text.data(), text.size() < 256 ? text.size() : 256);
    return bytes;
}

// The message only points into the vector, so resize the bytes before calling this and keep them
// alive while the message is used.
COPYDATASTRUCT Message(std::vector<unsigned char>& bytes, ULONG_PTR kind = 1)
{
    COPYDATASTRUCT data;
    data.dwData = kind;
    data.cbData = DWORD(bytes.size());
    data.lpData = bytes.data();
    return data;
}

} // namespace

TEST(TraceRecordCheck, LinesToTheViewerOrToEveryProgramAreTaken)
{
    const struct
    {
        int32_t destination;
        int32_t origin;
        const char* text;
        size_t size;
        const char* why;
    } cases[] = {
        {0, 5, "A\r\nB", 272, "to the viewer, its text as sent"},
        {-1, 25, "x", 400, "to every program, with a longer payload"},
    };
    for (const auto& c : cases) {
        auto bytes = Record(1, c.destination, c.origin, 0, c.text);
        // The 400-byte case gains 128 bytes of 0xFF behind the record, which must not show up in
        // the text.
        bytes.resize(c.size, 0xFF);
        COPYDATASTRUCT data = Message(bytes);
        ReceivedTraceLine line;
        ASSERT_TRUE(TakeTraceLine(&data, line)) << c.why;
        EXPECT_EQ(line.origin, c.origin) << c.why;
        EXPECT_STREQ(line.text, c.text) << c.why;
    }
}

TEST(TraceRecordCheck, RecordsNotForTheViewerAreRefused)
{
    const struct
    {
        int32_t command;
        int32_t destination;
        ULONG_PTR kind;
        size_t size;
        const char* why;
    } cases[] = {
        {1, 0, 1, 271, "one byte short"},
        {1, 0, 1, 0, "empty"},
        {1, 0, 2, 272, "another data kind"},
        {1, 5, 1, 272, "destined to the display emulator"},
        {1, 6, 1, 272, "destined to the printer emulator"},
        {2, 0, 1, 272, "start command"},
        {3, -1, 1, 272, "stop command"},
        {4, 0, 1, 272, "ping command"},
        {0, 0, 1, 272, "no command"},
    };
    // Each row departs in one respect from a record that would be taken: command 1, destination 0
    // or -1, kind 1, 272 bytes.
    for (const auto& c : cases) {
        auto bytes = Record(c.command, c.destination, 5, 0, "line");
        bytes.resize(c.size);
        COPYDATASTRUCT data = Message(bytes, c.kind);
        ReceivedTraceLine line;
        EXPECT_FALSE(TakeTraceLine(&data, line)) << c.why;
    }
}

TEST(TraceRecordCheck, MissingDataIsRefused)
{
    // The size is right here and only the pointer is null, so a size check alone would not refuse
    // it.
    COPYDATASTRUCT data = {1, 272, nullptr};
    ReceivedTraceLine line;
    EXPECT_FALSE(TakeTraceLine(&data, line));
    EXPECT_FALSE(TakeTraceLine(nullptr, line));
}

// The record ends exactly where readable memory ends: reading one byte past
// the text field would fault.
TEST(TraceRecordCheck, FullTextWithoutTerminatorIsReadWithinItsField)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const DWORD page = info.dwPageSize;
    auto* base = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(base, nullptr);
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(base + page, page, PAGE_NOACCESS, &old));

    const std::string text(256, 'Q');
    auto bytes = Record(1, 0, 6, 0, text);
    // The record's last byte is the last byte of the first page; with 4096-byte pages it starts at
    // offset 3824. The page behind it cannot be read.
    unsigned char* record = base + page - 272;
    std::memcpy(record, bytes.data(), 272);
    COPYDATASTRUCT data = {1, 272, record};
    ReceivedTraceLine line;
    EXPECT_TRUE(TakeTraceLine(&data, line));
    // The sent field holds 256 characters and no zero, so the terminator this comparison relies on
    // has to come from the received line.
    EXPECT_EQ(std::string(line.text), text);
    // MEM_RELEASE wants the base address and a size of 0, and frees both pages at once.
    VirtualFree(base, 0, MEM_RELEASE);
}
