// Dialog templates built in memory, so that a test can open a dialog with
// exactly the controls it needs.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

class DialogTemplate {
public:
    DialogTemplate(int width, int height, DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT)
    {
        DLGTEMPLATE t{};
        t.style = style;
        t.cx = static_cast<short>(width);
        t.cy = static_cast<short>(height);
        Put(&t, sizeof t);
        Word(0); // menu
        Word(0); // class
        Word(0); // title
        if (style & DS_SETFONT) {
            Word(8);
            for (const char* f = "MS Shell Dlg"; *f; ++f)
                Word(static_cast<uint16_t>(*f));
            Word(0);
        }
    }

    // Atoms of the predefined classes: 0x80 button, 0x81 edit, 0x82 static,
    // 0x83 list box.
    DialogTemplate& Control(uint16_t atom, uint16_t id, int x, int y, int cx, int cy,
                            DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP)
    {
        while (m_data.size() % 4)
            m_data.push_back(0);
        DLGITEMTEMPLATE item{};
        item.style = style;
        item.x = static_cast<short>(x);
        item.y = static_cast<short>(y);
        item.cx = static_cast<short>(cx);
        item.cy = static_cast<short>(cy);
        item.id = id;
        Put(&item, sizeof item);
        Word(0xFFFF);
        Word(atom);
        Word(0); // text
        Word(0); // creation data
        ++Header().cdit;
        return *this;
    }

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_data.data()); }

private:
    DLGTEMPLATE& Header() { return *reinterpret_cast<DLGTEMPLATE*>(m_data.data()); }
    void Word(uint16_t w) { Put(&w, 2); }
    void Put(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        m_data.insert(m_data.end(), b, b + n);
    }
    std::vector<uint8_t> m_data;
};
