/*
 * Simulates a terminal host on one buffer of screen cells. Scan codes are decoded into characters
 * or key rows, which edit the cells through Put, and the changes gather in a dirty range until
 * TakeStatus hands them over. An AID key only records a request; Advance completes it later from
 * the screen's transitions, once the delay has passed and the indicators have been reported. A
 * caller must therefore keep supplying the time and polling the status, or a pending request keeps
 * input inhibited.
 */
#include "platform/gantrell/DemoDisplayHost.h"

#include <algorithm>
#include <cstring>

namespace {

// KSCN rows of the host keys (host key code - 0x1000).
enum : uint16_t {
    // The rows from kCmd1 to kCmd24 are contiguous, and HostKey relies on that to compute the key
    // number: row 0x10D gives 0x10D - 0x10B + 1, so "F3".
    kCmd1 = 0x10B, kCmd24 = 0x122, kRight = 0x123, kLeft = 0x124, kUp = 0x125, kDown = 0x126,
    kEnter = 0x127, kTab = 0x128, kErrorReset = 0x129, kHelp = 0x12A, kPrint = 0x12C, kHome = 0x12D,
    kSystemRequest = 0x12B, kAttention = 0x137,
    kInsert = 0x12E, kFieldMinus = 0x12F, kFieldPlus = 0x130, kDup = 0x131, kBackspace = 0x132,
    kFieldExit = 0x133, kNewline = 0x134, kRollUp = 0x135, kRollDown = 0x136, kEraseInput = 0x138,
    kDelete = 0x139, kBacktab = 0x13A, kFastRight = 0x13B, kFastLeft = 0x13C, kClear = 0x13F,
};

constexpr uint8_t kDupByte = 0x1C;

// Folds ASCII letters alone, so matching keys and field values does not depend on the locale.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

DemoDisplayHost::DemoDisplayHost(std::string screenDir, const std::vector<uint8_t>& kscn, const HostCodePage& page)
    : screenDir_(std::move(screenDir)), page_(page), decoder_(kscn, page)
{
}

bool DemoDisplayHost::Start(const std::string& first, std::string& error)
{
    return Show(first, error);
}

bool DemoDisplayHost::Show(const std::string& name, std::string& error)
{
    // A screen name is a file name in the screen directory, nothing more.
    if (name.empty() || name.find_first_of("\\/:.") != std::string::npos) {
        error = "bad screen name '" + name + "'";
        return false;
    }
    // Loading into a local keeps the present screen and cursor intact when the file cannot be
    // loaded.
    HostScreen next;
    if (!LoadHostScreen(screenDir_ + name + ".scr", name, next, error, page_))
        return false;
    screen_ = std::move(next);
    cursor_ = screen_.cursor;
    operatorError_ = false;
    // Cell 0 counts as "no cursor given", so a screen with input fields starts in its first one.
    if (cursor_ == 0 && !screen_.fields.empty())
        cursor_ = screen_.fields[0].start;
    // Set but not cleared here, so an alarm still waiting for TakeStatus survives the change of
    // screen.
    if (screen_.alarm)
        alarm_ = true;
    fullUpdate_ = true;
    // The range described cells of the old screen, and the full update covers everything anyway.
    dirtyFirst_ = dirtyEnd_ = -1;
    return true;
}

bool DemoDisplayHost::Inhibited() const
{
    uint8_t host = hostOverride_ ? hostBits_ : 0;
    return aidPending_ || operatorError_ || (host & kInhibited);
}

// While input is inhibited: a code that only changes the shift or command
// state, or that completes a key the host takes meanwhile.
bool DemoDisplayHost::Takes(uint8_t code) const
{
    // Feeding a copy leaves the real decoder's state alone, so a refused code can be sent again as
    // if it had not been seen.
    ScanCodeDecoder probe = decoder_;
    DecodedKey key = probe.Feed(code);
    return key.kind == DecodedKey::None ||
           (key.kind == DecodedKey::HostKey && (decoder_.Flags(key.row) & kTakenWhileInhibited));
}

int DemoDisplayHost::SendScanCode(uint8_t code, DWORD now)
{
    // Time moves on first, so a request that is due completes before this code is judged and the
    // code meets the new screen.
    Advance(now);
    if (Inhibited() && !systemRequest_ && !Takes(code))
        return 1;
    DecodedKey key = decoder_.Feed(code);
    switch (key.kind) {
    case DecodedKey::Character: Type(key.hostByte); break;
    case DecodedKey::HostKey: HostKey(key.row, now); break;
    case DecodedKey::Invalid: alarm_ = true; break;
    case DecodedKey::None: break;
    }
    return 0;
}

// The system-request line must be gone because FinishAid can replace the screen, and
// EndSystemRequest would then write the old row over the new one. The unsigned subtraction
// survives a wrap of the tick counter: from 0xFFFFFFF0 to 0x100 it gives 272, past the 250 ms
// delay.
void DemoDisplayHost::Advance(DWORD now)
{
    // The host answers a request only once the system-request line is gone.
    if (aidPending_ && aidReported_ && !systemRequest_ && now - aidTime_ >= kAidDelayMs)
        FinishAid();
}

// Calling this has an effect: it marks a pending AID key as reported, without which Advance does
// not finish it. The host's insert bit is replaced by the local state, so override bits 0x0A with
// insert mode off are reported as 0x02.
uint8_t DemoDisplayHost::ReportIndicators()
{
    if (aidPending_)
        aidReported_ = true;
    uint8_t host = hostOverride_ ? hostBits_ : screen_.indicators;
    return static_cast<uint8_t>((host & ~kInsertMode) | (Inhibited() ? kInhibited : 0) |
                                (insertMode_ ? kInsertMode : 0));
}

void DemoDisplayHost::OverrideHostIndicators(bool on, uint8_t bits)
{
    hostOverride_ = on;
    hostBits_ = bits;
}

// Hands over changes once: a full update takes precedence over the dirty range, and both are reset
// afterwards. With nothing changed UpdateKind is not written, so the caller must pass in a status
// where it is already cleared.
void DemoDisplayHost::TakeStatus(SessionStatus& status)
{
    status.ScreenFormat = screen_.ScreenFormat();
    status.Indicators = ReportIndicators();
    status.CursorOffset = static_cast<uint16_t>(cursor_);
    status.Alarm = alarm_ ? 1 : 0;
    alarm_ = false;
    if (fullUpdate_) {
        status.UpdateKind = 1;
    } else if (dirtyFirst_ >= 0) {
        // dirtyEnd_ is exclusive: cells 100 to 104 are held as 100 and 105, a length of 5. A range
        // too long for UpdateData becomes a full update instead.
        int length = dirtyEnd_ - dirtyFirst_;
        if (length <= static_cast<int>(sizeof status.UpdateData)) {
            status.UpdateKind = 2;
            status.UpdateOffset = static_cast<uint16_t>(dirtyFirst_);
            status.UpdateLength = static_cast<uint16_t>(length);
            std::memcpy(status.UpdateData, &screen_.cells[dirtyFirst_], static_cast<size_t>(length));
        } else {
            status.UpdateKind = 1;
        }
    }
    fullUpdate_ = false;
    dirtyFirst_ = dirtyEnd_ = -1;
}

int DemoDisplayHost::ReadScreen(uint32_t start, uint32_t count, uint8_t* buffer) const
{
    uint32_t cells = static_cast<uint32_t>(screen_.Cells());
    if (!buffer || start > cells || count > static_cast<uint32_t>(kHostScreenMaxCells))
        return 1;
    // A read past the end is padded with blanks: on 1920 cells, start 1900 and count 80 copy 20
    // cells and fill 60 bytes.
    uint32_t n = std::min(count, cells - start);
    std::memcpy(buffer, &screen_.cells[start], n);
    if (n < count)
        std::memset(buffer + n, 0x40, count - n);
    return 0;
}

// Keeps one range spanning every change since the last status. Changing cells 10 and 500 gives 10
// to 501, so the untouched cells between them are sent too.
void DemoDisplayHost::MarkDirty(int first, int end)
{
    if (dirtyFirst_ < 0) {
        dirtyFirst_ = first;
        dirtyEnd_ = end;
    } else {
        dirtyFirst_ = std::min(dirtyFirst_, first);
        dirtyEnd_ = std::max(dirtyEnd_, end);
    }
}

// Cell edits on a shown screen must go through here, or the display is not told of them. Writing
// an equal value leaves the range as it is.
void DemoDisplayHost::Put(int cell, uint8_t value)
{
    if (screen_.cells[cell] != value) {
        screen_.cells[cell] = value;
        MarkDirty(cell, cell + 1);
    }
}

void DemoDisplayHost::Type(uint8_t hostByte)
{
    int f = screen_.FieldAt(cursor_);
    if (f < 0) {
        alarm_ = true;   // typing outside an input field: an operator error
        operatorError_ = true;
        return;
    }
    const ScreenField& field = screen_.fields[f];
    int end = field.start + field.length;
    if (insertMode_) {
        // Inserting pushes the last cell out of the field, so it must hold a null or a blank.
        if (screen_.cells[end - 1] > 0x40) {
            alarm_ = true;   // no room to insert
            return;
        }
        // Runs from the end down so that a cell is copied before it is overwritten. With a field
        // at 10 of length 5 and the cursor at 12, cells 13 and 12 move to 14 and 13.
        for (int i = end - 1; i > cursor_; --i)
            Put(i, screen_.cells[i - 1]);
    }
    Put(cursor_, hostByte);
    if (cursor_ + 1 < end)
        ++cursor_;
    else
        NextField(false);
}

void DemoDisplayHost::MoveCursor(int delta)
{
    int cells = screen_.Cells();
    // The second addition makes a negative remainder positive: on 1920 cells, moving from 5 by -80
    // gives -75 and then 1845.
    cursor_ = ((cursor_ + delta) % cells + cells) % cells;
}

// Takes the first match in list order, so the fields must be sorted by ascending start. Both
// directions wrap around at the ends.
void DemoDisplayHost::NextField(bool backwards)
{
    const auto& fields = screen_.fields;
    if (fields.empty())
        return;
    if (!backwards) {
        for (const ScreenField& f : fields)
            if (f.start > cursor_) {
                cursor_ = f.start;
                return;
            }
        cursor_ = fields.front().start;
        return;
    }
    // Going backwards from inside a field stops at that field's own start first; a second call
    // reaches the field before it.
    int current = screen_.FieldAt(cursor_);
    if (current >= 0 && cursor_ > fields[current].start) {
        cursor_ = fields[current].start;
        return;
    }
    for (auto f = fields.rbegin(); f != fields.rend(); ++f)
        if (f->start < cursor_) {
            cursor_ = f->start;
            return;
        }
    cursor_ = fields.back().start;
}

// Nulls the field from the given cell to its end. A start before the field is raised to the
// field's first cell, so 0 clears the whole field.
void DemoDisplayHost::ClearField(int field, int from)
{
    const ScreenField& f = screen_.fields[field];
    for (int i = std::max(from, f.start); i < f.start + f.length; ++i)
        Put(i, 0x00);
}

void DemoDisplayHost::HostKey(uint16_t row, DWORD now)
{
    // Negative when the cursor is outside the input fields; the editing keys below then do
    // nothing.
    int f = screen_.FieldAt(cursor_);
    int columns = screen_.columns;
    if (row >= kCmd1 && row <= kCmd24) {
        Aid("F" + std::to_string(row - kCmd1 + 1), now);
        return;
    }
    switch (row) {
    case kEnter:
        // On the system-request line Enter sends no request: the text typed there is overwritten
        // by the covered row without being read.
        if (systemRequest_)
            EndSystemRequest();
        else
            Aid("ENTER", now);
        break;
    case kAttention: Aid("ATTN", now); break;
    case kSystemRequest:
        // Starting twice would save the request line itself as the covered row and lose the real
        // one.
        if (!systemRequest_)
            StartSystemRequest();
        break;
    case kRollUp: Aid("ROLLUP", now); break;
    case kRollDown: Aid("ROLLDOWN", now); break;
    case kHelp: Aid("HELP", now); break;
    case kPrint: Aid("PRINT", now); break;
    case kClear: Aid("CLEAR", now); break;
    case kRight: MoveCursor(1); break;
    case kLeft: MoveCursor(-1); break;
    case kFastRight: MoveCursor(3); break;
    case kFastLeft: MoveCursor(-3); break;
    case kUp: MoveCursor(-columns); break;
    case kDown: MoveCursor(columns); break;
    case kTab: NextField(false); break;
    case kBacktab: NextField(true); break;
    case kHome:
        if (!screen_.fields.empty())
            cursor_ = screen_.fields.front().start;
        break;
    case kNewline: {
        // With 80 columns and the cursor at 85, nextRow is 160. The first field at or after it
        // wins, else the screen's first field; a screen without fields gets the row start itself,
        // wrapped at the bottom.
        int nextRow = (cursor_ / columns + 1) * columns;
        cursor_ = screen_.fields.empty() ? nextRow % screen_.Cells() : screen_.fields.front().start;
        for (const ScreenField& field : screen_.fields)
            if (field.start >= nextRow) {
                cursor_ = field.start;
                break;
            }
        break;
    }
    case kBackspace:
        if (f >= 0 && cursor_ > screen_.fields[f].start)
            --cursor_;
        break;
    case kDelete:
        if (f >= 0) {
            int end = screen_.fields[f].start + screen_.fields[f].length;
            // Runs upwards so that a cell is read before it is overwritten; the freed last cell
            // becomes null.
            for (int i = cursor_; i + 1 < end; ++i)
                Put(i, screen_.cells[i + 1]);
            Put(end - 1, 0x00);
        }
        break;
    case kFieldExit:
    case kFieldPlus:
    case kFieldMinus:
        if (f >= 0) {
            // Text before the cursor stays, and the rest of the field is cleared before the cursor
            // leaves it.
            ClearField(f, cursor_);
            NextField(false);
        }
        break;
    case kEraseInput:
        for (size_t i = 0; i < screen_.fields.size(); ++i)
            ClearField(static_cast<int>(i), 0);
        if (!screen_.fields.empty())
            cursor_ = screen_.fields.front().start;
        break;
    case kDup:
        if (f >= 0)
            Type(kDupByte);
        break;
    case kInsert: insertMode_ = !insertMode_; break;
    case kErrorReset:
        // A pending AID key is left alone, so input can stay inhibited after Error Reset.
        insertMode_ = false;
        operatorError_ = false;
        if (systemRequest_)
            EndSystemRequest();
        break;
    default: break;   // Test Request, Jump: nothing here
    }
}

// A key accepted while another is pending, such as Attention, replaces it and restarts both the
// delay and the wait for a report.
void DemoDisplayHost::Aid(const std::string& key, DWORD now)
{
    aidPending_ = true;
    aidReported_ = false;
    aidKey_ = key;
    aidTime_ = now;
}

void DemoDisplayHost::FinishAid()
{
    aidPending_ = false;
    insertMode_ = false;
    std::string target = "stay";
    const ScreenTransition* chosen = nullptr;
    // The first match wins, so a transition tied to a field value must stand before a general one
    // for the same key.
    for (const ScreenTransition& t : screen_.transitions) {
        // Only the file's key is folded, so the names passed to Aid must be upper case already.
        if (Upper(t.key) != aidKey_)
            continue;
        if (!t.field.empty()) {
            int field = -1;
            for (size_t i = 0; i < screen_.fields.size(); ++i)
                if (screen_.fields[i].name == t.field)
                    field = static_cast<int>(i);
            std::string value = screen_.FieldText(field, page_);
            // "*" accepts any non-empty text; other values are compared whole, ignoring case.
            bool matches = t.value == "*" ? !value.empty() : Upper(value) == Upper(t.value);
            if (!matches)
                continue;
        }
        target = t.target;
        chosen = &t;
        break;
    }
    std::string error;
    // chosen cannot be null here, because the default target is "stay" and another target comes
    // from a matched transition.
    if (target == "attribute") {
        RewriteAttribute(chosen->cell, chosen->attribute);
        return;
    }
    if (target == "stay") {
        fullUpdate_ = true;
        return;
    }
    if (target == "back") {
        if (history_.empty()) {
            fullUpdate_ = true;
            return;
        }
        // Copied before the entry is removed. Going back does not push the screen being left, so
        // repeated use walks further down the history.
        std::string previous = history_.back();
        history_.pop_back();
        if (!Show(previous, error))
            alarm_ = true;
        return;
    }
    // The name is copied now because a successful Show replaces screen_, and with it the
    // transitions that chosen points into.
    std::string current = screen_.name;
    if (Show(target, error)) {
        history_.push_back(current);
        if (history_.size() > 16)
            history_.erase(history_.begin());
    }
    else
        alarm_ = true;
}

// The screen stays; one attribute byte changes, and with it the field it
// starts, so the display re-colours the cells behind it.
void DemoDisplayHost::RewriteAttribute(int cell, uint8_t attribute)
{
    Put(cell, attribute);
    // A field's attribute sits in the cell just before it, so a change at cell 99 concerns the
    // field starting at 100.
    for (ScreenField& f : screen_.fields)
        if (f.start == cell + 1)
            f.nonDisplay = ((attribute - 0x20) & 0x07) == 0x07;
}

// On 24 rows of 80 the line covers cells 1840 to 1919: an attribute at each end and 78 input cells
// from 1841. The row and cursor must be saved before anything is written.
void DemoDisplayHost::StartSystemRequest()
{
    int columns = screen_.columns;
    int first = screen_.Cells() - columns;
    coveredRow_.assign(screen_.cells.begin() + first, screen_.cells.end());
    coveredCursor_ = cursor_;
    systemRequest_ = true;
    // The whole last row: an underlined input field behind its attribute,
    // closed by a normal attribute in the last column.
    Put(first, 0x24);
    for (int i = first + 1; i < first + columns - 1; ++i)
        Put(i, 0x00);
    Put(first + columns - 1, 0x20);
    ScreenField line;
    line.start = first + 1;
    line.length = columns - 2;
    line.name = "*sysreq";
    screen_.fields.push_back(line);
    cursor_ = line.start;
}

// Restores through Put, so the cells that differ reach the display as an ordinary update. The
// added field is recognised by its name at the end of the list.
void DemoDisplayHost::EndSystemRequest()
{
    int first = screen_.Cells() - screen_.columns;
    for (size_t i = 0; i < coveredRow_.size(); ++i)
        Put(first + static_cast<int>(i), coveredRow_[i]);
    if (!screen_.fields.empty() && screen_.fields.back().name == "*sysreq")
        screen_.fields.pop_back();
    cursor_ = coveredCursor_;
    systemRequest_ = false;
}
