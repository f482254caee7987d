/*
 * Brings the planes up to date from the status block and tells the output what to repaint. Begin
 * follows SetDevice; after that ReadStatus refills the block and RefreshScreen acts on it as it
 * stands, without reading it again. A refresh settles geometry and host availability first, since
 * either can force a full read, then moves the caret, applies the block's partial data or reads
 * the whole screen.
 */
#include "display/view/HostRefresh.h"

#include <algorithm>
#include <cstring>

#include "display/view/AttributeValue.h"

using AttributeValue::IsAttributeByte;

void HostRefresh::Begin(std::uint8_t modelId)
{
    ReadStatus();
    // "3180-2", "3197-D" and "3477-FC" have a 25th row; the first refresh
    // sets the final geometry anyway.
    const bool extraRow = modelId == 0x20 || modelId == 0x24 || modelId == 0x01;
    m_planes.SetProvisionalGeometry(extraRow ? 25 : 24);
    // Saved and current availability are now equal, so the first refresh sees no change that would
    // force a read; update kind 1 asks for one, as long as the block is not refilled in between.
    SavedSystemAvailable = m_status.SystemAvailable;
    if (SavedSystemAvailable)
        m_status.UpdateKind = 1;
    m_readPending = false;
}

void HostRefresh::Reset()
{
    m_device = 0;
    m_status = {};
    SavedSystemAvailable = 0;
    SavedIndicators = 0;
    SavedCursorOffset = 0;
    ScreenFormatSeen = 0;
    m_readPending = false;
}

void HostRefresh::ReadStatus()
{
    if (m_device)
        m_link.GetStatus(m_device, &m_status);
}

int HostRefresh::RefreshScreen(bool full)
{
    if (!m_device || !m_planes.Ready())
        return 0;

    ScreenFormatSeen = m_status.ScreenFormat;
    const ScreenPlanes::GeometryChange change = m_planes.SetGeometry(ScreenFormatSeen);
    if (change.cellsChanged) {
        // A new row width would put the old cells in the wrong columns, so they are cleared at
        // once.
        if (change.columnsChanged) {
            m_planes.ClearScreen();
            m_output.InvalidateAll();
        }
        full = true;
        m_output.GeometryChanged();
    }

    // SavedSystemAvailable is only compared here: until it is set to the new value, each refresh
    // clears or reads in full again.
    if (m_status.SystemAvailable != SavedSystemAvailable) {
        if (m_status.SystemAvailable == 0) {
            m_planes.ClearScreen();
            m_output.InvalidateAll();
            return 1;
        }
        full = true;
    }
    // The planes missed a screen, so a partial update or a caret move alone would leave old cells
    // standing.
    if (m_readPending)
        full = true;

    switch (m_status.UpdateKind) {
    case 0:
        if (full)
            return ReadWholeScreen(true);
        m_output.MoveCaret();
        return 1;
    case 2:
        if (full)
            return ReadWholeScreen(true);
        if (m_status.UpdateLength == 0) {
            m_output.MoveCaret();
            return 1;
        }
        return ApplyPartialUpdate();
    default:
        // 1, and any kind this view does not know: read it all.
        return ReadWholeScreen(full);
    }
}

int HostRefresh::ReadWholeScreen(bool full)
{
    const int cells = m_planes.Cells();
    std::uint8_t* raw = m_planes.Raw();
    std::uint8_t* scratch = m_planes.Scratch();
    // The screen goes to the scratch plane first, so that a failed read
    // leaves the planes as they were.
    std::uint8_t* target = scratch ? scratch : raw;
    if (m_link.ReadScreen(m_device, static_cast<uint32_t>(cells), target) != 0) {
        m_readPending = true;
        return 1;
    }
    m_readPending = false;

    int head = 0;
    int n = cells;
    bool attributeBefore = false;
    if (!full && scratch) {
        // Narrows the work to the changed span: if only cells 100 to 104 of 1920 differ, head
        // becomes 100 and n falls from 1820 to 5.
        while (head < cells && scratch[head] == raw[head])
            ++head;
        n = cells - head;
        while (n > 0 && scratch[head + n - 1] == raw[head + n - 1])
            --n;
        if (n == 0) {
            m_output.MoveCaret();
            return 1;
        }
        // Both look at the old bytes, so they must come before the memcpy: an attribute governs
        // the cells after it, and replacing one changes their look up to the next attribute.
        n += ScreenPlanes::ExtendToNextAttribute(raw + head, n, std::max(cells - head, 1));
        attributeBefore = IsAttributeByte(raw[head]);
        std::memcpy(raw + head, scratch + head, static_cast<size_t>(n));
    } else if (target == scratch) {
        std::memcpy(raw, scratch, static_cast<size_t>(cells));
    }

    if (!(ScreenFormatSeen & 0x01))
        m_output.InvalidateBelowScreen();
    const int count = m_planes.TranslateCells(head, n, attributeBefore);
    if (count > 0)
        m_output.InvalidateCells(head, count);
    return 1;
}

int HostRefresh::ApplyPartialUpdate()
{
    const int cells = m_planes.Cells();
    // With 1920 cells, offset 1900 and length 30 would end at 1930, so the block's data is dropped
    // and the screen is read.
    const int offset = m_status.UpdateOffset;
    const int length = m_status.UpdateLength;
    // An update the block cannot hold, or one past the screen, is not
    // trusted: the whole screen is read instead.
    if (length > static_cast<int>(sizeof(m_status.UpdateData)) || offset + length > cells)
        return ReadWholeScreen(false);

    std::uint8_t* raw = m_planes.Raw();
    const bool attributeBefore = IsAttributeByte(raw[offset]);
    const int extra = ScreenPlanes::ExtendToNextAttribute(raw + offset, length, cells - offset);
    std::memcpy(raw + offset, m_status.UpdateData, static_cast<size_t>(length));
    const int count = m_planes.TranslateCells(offset, length + extra, attributeBefore);
    m_output.PaintCells(offset, count, true);
    return 1;
}
