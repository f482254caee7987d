/*
 * Makes the session's screen font and measures its cells. Create builds a LOGFONT from the
 * settings, takes out italics where they would not work and makes the font. AutoSize starts from
 * the font in use and looks for a size that fits the client area, from a list of sizes for raster
 * faces and by trial for scalable ones. Both finish in Take, which stores the new font along with
 * its metrics and character set.
 */
#include "display/view/ScreenFont.h"

#include <cstring>

#include "common/ResourceMessageBox.h"
#include "platform/framework/CDC.h"

namespace {

LOGFONTA SessionLogFont(const SessionConfig& config, int height, int width)
{
    LOGFONTA lf = {};
    lf.lfHeight = height;
    lf.lfWidth = width;
    const int style = config.FontStyle;
    // Style 1 is bold, 2 italic and 3 both; other values give a regular font.
    lf.lfWeight = (style == 1 || style == 3) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style == 2 || style == 3) ? TRUE : FALSE;
    lf.lfPitchAndFamily = FIXED_PITCH;
    lf.lfCharSet = DEFAULT_CHARSET;
    const size_t n = strnlen(config.FontTypeFace, sizeof(config.FontTypeFace));
    // Copies at most one byte less than the field holds; lf starts zeroed, so the name stays
    // terminated.
    std::memcpy(lf.lfFaceName, config.FontTypeFace, std::min(n, sizeof(lf.lfFaceName) - 1));
    return lf;
}

bool ReadTextMetrics(HDC dc, HFONT font, TEXTMETRICA& tm)
{
    HGDIOBJ old = SelectObject(dc, font);
    const BOOL ok = GetTextMetricsA(dc, &tm);
    // A font must not be deleted while it is selected into a device context, so the old one goes
    // back before the caller can drop this one.
    SelectObject(dc, old);
    return ok != FALSE;
}

bool Fits(const TEXTMETRICA& tm, int w, int h)
{
    return tm.tmAveCharWidth <= w && tm.tmHeight + tm.tmExternalLeading <= h;
}

struct Enumeration {
    bool scalable = false;
    std::vector<RasterSize> sizes;
};

int CALLBACK CollectSizes(const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD type, LPARAM param)
{
    auto* e = reinterpret_cast<Enumeration*>(param);
    if (type & TRUETYPE_FONTTYPE) {
        e->scalable = true;
        // Returning 0 ends the enumeration: once the face is known to be TrueType, the list of
        // raster sizes is not needed.
        return 0;
    }
    if (type & RASTER_FONTTYPE)
        e->sizes.push_back({static_cast<int>(tm->tmHeight), static_cast<int>(tm->tmExternalLeading),
                            static_cast<int>(tm->tmAveCharWidth), lf->lfHeight, lf->lfWidth});
    return 1;
}

}  // namespace

bool IsAttribFace(const SessionConfig& config)
{
    return strncmp(config.FontTypeFace, "Attrib", sizeof(config.FontTypeFace)) == 0;
}

int ChooseLeastWaste(const std::vector<RasterSize>& sizes, int w, int h, int bold)
{
    int best = -1;
    int bestWaste = 0x7FFF;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const RasterSize& s = sizes[i];
        const int lineHeight = s.Height + s.ExternalLeading;
        if (lineHeight > h || s.AveCharWidth + bold > w)
            continue;
        // For a 10 x 20 cell without bold, a size of 8 x 16 wastes 2 + 4 = 6 and one of 9 x 18
        // wastes 1 + 2 = 3, so the second wins.
        const int waste = (w - s.AveCharWidth - bold) + (h - lineHeight);
        if (waste < bestWaste) {
            bestWaste = waste;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int ChooseSmallest(const std::vector<RasterSize>& sizes)
{
    int best = -1;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int lineHeight = sizes[i].Height + sizes[i].ExternalLeading;
        // The test for best < 0 must come first, as it keeps -1 from being used as an index.
        if (best < 0 || lineHeight < sizes[best].Height + sizes[best].ExternalLeading)
            best = static_cast<int>(i);
    }
    return best;
}

bool CheckItalicFont(LOGFONTA& font, SessionConfig& config)
{
    if (!font.lfItalic)
        return false;
    CClientDC screen(static_cast<HWND>(nullptr));
    MemoryDCHandle ic(CreateCompatibleDC(screen.GetSafeHdc()));
    FontHandle probe(CreateFontIndirectA(&font));
    TEXTMETRICA tm = {};
    if (!ic || !probe || !ReadTextMetrics(ic.Get(), probe.Get(), tm))
        return false;
    // A raster face fakes italics by overhanging glyphs, which break the
    // cell grid; some systems give it no italics at all and report none.
    const bool raster = (tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) == 0;
    // A vector or TrueType face keeps its italics unless the metrics report both italic and an
    // overhang; a raster face loses them whatever the metrics say.
    if (!(tm.tmItalic && tm.tmOverhang != 0) && !raster)
        return false;
    config.FontStyle = 0;
    font.lfItalic = FALSE;
    // Style 0 is regular, so a bold italic font loses its bold as well.
    font.lfWeight = FW_NORMAL;
    ResourceMessageBox(MB_OK | MB_ICONINFORMATION, ScreenFontMessage::NoItalicRaster);
    return true;
}

void ScreenFont::Take(FontHandle font, HWND window)
{
    CClientDC dc(window);
    TEXTMETRICA tm = {};
    ReadTextMetrics(dc.GetSafeHdc(), font.Get(), tm);
    m_metrics.LineHeight = tm.tmHeight + tm.tmExternalLeading;
    m_metrics.CharWidth = tm.tmAveCharWidth;
    m_metrics.ExternalLeading = tm.tmExternalLeading;
    m_metrics.Descent = tm.tmDescent;
    m_charSet = tm.tmCharSet;
    m_font = std::move(font);
}

bool ScreenFont::Create(HWND window, SessionConfig& config, int rows, int columns)
{
    int height = config.FontHeight;
    int width = config.FontWidth;
    if (config.Autosize && rows > 0 && columns > 0) {
        RECT client = {};
        GetClientRect(window, &client);
        width = std::max(static_cast<int>(client.right) / columns, 2);
        // The height of a scroll bar arrow is held back before the rest is shared among the rows:
        // 497 pixels less an arrow of 17 leave 480, or 20 for each of 24 rows.
        const int h = (static_cast<int>(client.bottom) - GetSystemMetrics(SM_CYVSCROLL)) / rows;
        height = h > 3 ? h : 4;
    }
    LOGFONTA lf = SessionLogFont(config, height, width);
    CheckItalicFont(lf, config);
    FontHandle font(CreateFontIndirectA(&lf));
    if (!font) {
        ResourceMessageBox(MB_OK | MB_ICONSTOP, ScreenFontMessage::CannotCreate);
        return false;
    }
    Take(std::move(font), window);
    return true;
}

bool ScreenFont::AutoSize(HWND window, const SessionConfig& config, int rows, int columns)
{
    RECT client = {};
    GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0 || rows <= 0 || columns <= 0 || IsAttribFace(config))
        return false;
    const int w = std::max(static_cast<int>(client.right) / columns, 2);
    const int h = std::max(static_cast<int>(client.bottom) / rows, 4);
    const int bold = (config.FontStyle == 1 || config.FontStyle == 3) ? 1 : 0;

    LOGFONTA lf = {};
    if (!m_font || !GetObjectA(m_font.Get(), sizeof(lf), &lf))
        lf = SessionLogFont(config, h, w);
    // This size reaches the final font only when the face is not scalable and lists no raster
    // size; otherwise the code below sets its own.
    if (lf.lfWidth >= w || lf.lfHeight >= h) {
        lf.lfWidth = w;
        lf.lfHeight = h;
    }

    CClientDC dc(window);
    // A device that scales characters to any size needs no enumeration; on others the face itself
    // decides.
    bool scalable = (GetDeviceCaps(dc.GetSafeHdc(), TEXTCAPS) & TC_SA_CONTIN) != 0;
    if (!scalable) {
        Enumeration e;
        LOGFONTA query = {};
        std::memcpy(query.lfFaceName, lf.lfFaceName, sizeof(query.lfFaceName));
        query.lfCharSet = DEFAULT_CHARSET;
        EnumFontFamiliesExA(dc.GetSafeHdc(), &query, reinterpret_cast<FONTENUMPROCA>(CollectSizes),
                            reinterpret_cast<LPARAM>(&e), 0);
        scalable = e.scalable;
        if (!scalable) {
            int pick = ChooseLeastWaste(e.sizes, w, h, bold);
            // When nothing fits, the smallest size is taken even though it overflows the cell. An
            // empty list gives -1 from both calls and leaves lf as it is.
            if (pick < 0)
                pick = ChooseSmallest(e.sizes);
            if (pick >= 0) {
                lf.lfHeight = e.sizes[pick].LogHeight;
                lf.lfWidth = e.sizes[pick].LogWidth;
            }
        }
    }

    // The old font goes here, so a false return further down leaves no font, while the early
    // return above keeps it.
    m_font.Reset();
    FontHandle made;
    if (scalable) {
        // Height falls in the outer loop, so the first fit is the tallest one, and the widest at
        // that height: an 8 x 16 cell tries 16 high at widths 8 down to 1, then 15 high at width
        // 8. A positive lfHeight does not count the external leading, so each candidate has to be
        // measured.
        for (int height = h; height >= 1 && !made; --height) {
            for (int width = w; width >= 1; --width) {
                lf.lfHeight = height;
                lf.lfWidth = width;
                FontHandle candidate(CreateFontIndirectA(&lf));
                TEXTMETRICA tm = {};
                if (candidate && ReadTextMetrics(dc.GetSafeHdc(), candidate.Get(), tm) && Fits(tm, w, h)) {
                    made = std::move(candidate);
                    break;
                }
            }
        }
    } else {
        made.Reset(CreateFontIndirectA(&lf));
    }
    if (!made) {
        MessageBeep(0);
        // lfWidth stays 0, which lets Windows choose a width to suit the height. The result is not
        // tested with Fits, so it may be larger than the cell.
        LOGFONTA fallback = {};
        fallback.lfHeight = h;
        fallback.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        std::strcpy(fallback.lfFaceName, "Courier New");
        made.Reset(CreateFontIndirectA(&fallback));
        if (!made)
            return false;
    }
    Take(std::move(made), window);
    return true;
}
