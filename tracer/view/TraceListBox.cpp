/*
 * Keeps a pointer to a trace line as the data of each item and reads picture and text through it
 * when asked. The items copy nothing, so a line must outlive its item.
 */
#include "tracer/view/TraceListBox.h"

#include "platform/framework/CDC.h"
#include "platform/win32/Handles.h"
#include "tracer/trace/TraceLineArray.h"
#include "tracer/trace/TraceSourceImages.h"

CTraceListBox::CTraceListBox() = default;

CTraceListBox::~CTraceListBox() = default;

int CTraceListBox::GetItemImage(int, DWORD_PTR itemData)
{
    const auto* line = reinterpret_cast<const TraceLine*>(itemData);
    return line ? GetSourceImage(line->source) : 0;
}

LPCSTR CTraceListBox::GetItemText(int, DWORD_PTR itemData)
{
    const auto* line = reinterpret_cast<const TraceLine*>(itemData);
    return line ? line->text.c_str() : nullptr;
}

void CTraceListBox::FillList(const CTraceLineArray& lines)
{
    // Drawing stays off during the refill, so the box is painted once at the end and not for each
    // line.
    SendMessage(WM_SETREDRAW, FALSE);
    SendMessage(LB_RESETCONTENT);
    for (size_t i = 0; i < lines.GetCount(); ++i)
        AddItem(lines.GetAt(i));
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
}

int CTraceListBox::AddItem(const TraceLine* line)
{
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line)));
}

int CTraceListBox::GetCharWidth() const
{
    CClientDC dc(m_hWnd);
    if (!dc.GetSafeHdc())
        return 0;
    // A new device context starts with the system font, so the box's own font is selected before
    // measuring.
    SelectedObject font(dc.GetSafeHdc(), reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    SIZE size = {};
    GetTextExtentPoint32A(dc.GetSafeHdc(), "X", 1, &size);
    return size.cx;
}

void CTraceListBox::SetHorizontalExtent(int characters)
{
    // For example, 256 characters of 8 pixels make an extent of 2048 pixels.
    SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(characters * GetCharWidth()));
}
