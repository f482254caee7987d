// The Font page in the real program: the faces and sizes it lists, what it
// keeps of a face that is gone, the size box that "Scale Font to fit
// Window" hides, a face typed in another case, and the chosen font on the
// open session's screen.
#include "SessionSheetFixture.h"

#include "resources/kolvarin/ConfigSessionIds.h"

namespace sessproptest {
namespace {


const std::vector<std::string> kTrueTypeSizes = {"4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "14",
                                                 "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};

// The texts of a combo box of strings in another process; they cross
// the process boundary as Unicode.
std::vector<std::string> ComboItems(HWND combo)
{
    std::vector<std::string> items;
    const int count = static_cast<int>(SendWithTimeout(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t wide[256] = {};
        DWORD_PTR result = 0;
        if (SendWithTimeout(combo, CB_GETLBTEXTLEN, i, 0) >= 255 ||
            !SendMessageTimeoutW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide), SMTO_ABORTIFHUNG, 10000,
                                 &result))
            break;
        char text[256] = {};
        WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        items.emplace_back(text);
    }
    return items;
}

// The face name an item of the face box stands for: the item's data is
// the address of its entry in the other process, the name first.
std::string FaceOfItem(HWND combo, DWORD processId, int item)
{
    const LRESULT data = SendWithTimeout(combo, CB_GETITEMDATA, item, 0);
    HANDLE process = OpenProcess(PROCESS_VM_READ, FALSE, processId);
    char name[65] = {};
    const bool read = process && data != CB_ERR &&
                      ReadProcessMemory(process, reinterpret_cast<const void*>(data), name, 64, nullptr);
    if (process)
        CloseHandle(process);
    return read ? name : "<unreadable>";
}

std::vector<std::string> FaceItems(HWND combo, DWORD processId)
{
    std::vector<std::string> faces;
    const int count = static_cast<int>(SendWithTimeout(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        faces.push_back(FaceOfItem(combo, processId, i));
    return faces;
}

int Selection(HWND combo)
{
    return static_cast<int>(SendWithTimeout(combo, CB_GETCURSEL, 0, 0));
}

// Typed over the text of the combo box's edit, one character at a time.
// The page selects a face typed in full by a message it posts to itself,
// after the typing's own messages have been answered.
bool WaitForSelection(HWND combo)
{
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20))
        if (Selection(combo) != CB_ERR)
            return true;
    return false;
}

void TypeInto(HWND combo, const std::string& text)
{
    HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    SendWithTimeout(edit, EM_SETSEL, 0, -1);
    for (char c : text)
        SendWithTimeout(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

// Picks an item of the size list as a click in the list does.
void ChooseSize(HWND page, const std::string& text)
{
    HWND sizes = GetDlgItem(page, IDC_FONT_SIZE);
    const std::vector<std::string> items = ComboItems(sizes);
    const auto at = std::find(items.begin(), items.end(), text);
    ASSERT_NE(at, items.end()) << text;
    const WPARAM item = static_cast<WPARAM>(at - items.begin());
    SendWithTimeout(sizes, CB_SETCURSEL, item, 0);
    SendWithTimeout(page, WM_COMMAND, MAKEWPARAM(IDC_FONT_SIZE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sizes));
}

// The caret of the program's focused window: where and how large.
bool CaretOf(HWND main, RECT* caret)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) || !info.hwndCaret)
        return false;
    *caret = info.rcCaret;
    return true;
}

// A face the system has whose pitch is not fixed, "" when it has none.
std::string SomeVariablePitchFace()
{
    std::string face;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesA(
        dc, nullptr,
        [](const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM found) -> int {
            if (font->lfPitchAndFamily & FIXED_PITCH)
                return 1;
            *reinterpret_cast<std::string*>(found) = font->lfFaceName;
            return 0;
        },
        reinterpret_cast<LPARAM>(&face));
    ReleaseDC(nullptr, dc);
    return face;
}

bool Visible(HWND page, int id)
{
    return IsWindowVisible(GetDlgItem(page, id)) != FALSE;
}

class FontPage : public SessionSheet {
protected:
    HWND OpenFontPage(const std::string& fontKeys, const char* sessionKeys = "HostLinkName=DEMODSP\r\nActive=0\r\n")
    {
        m_session = SessionFile("Font.qzd", sessionKeys, "[Font]\r\n" + fontKeys);
        return OpenSheet() ? ShowPage("Font") : nullptr;
    }
};

TEST_F(FontPage, AFaceThatIsGoneKeepsItsNameAndSizeAndTheScaleSwitchHidesTheSizes)
{
    HWND page = OpenFontPage("Autosize=0\r\nFontTypeFace=Gone Face\r\nFontHeight=17\r\nFontWidth=7\r\nFontStyle=1\r\n");
    ASSERT_NE(page, nullptr);
    HWND faces = GetDlgItem(page, IDC_FONT_FACE);
    EXPECT_EQ(WindowText(faces), "Gone Face");
    EXPECT_EQ(Selection(faces), CB_ERR);
    EXPECT_EQ(SendWithTimeout(GetDlgItem(page, IDC_FONT_SIZE), CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_FONT_STYLE)), "Bold");

    // Only fixed-pitch faces, each once (Wine enumerates a family for each
    // of its character sets), our two among them, in the order of their names.
    const std::vector<std::string> listed = FaceItems(faces, m_program->Id());
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end())) << ::testing::PrintToString(listed);
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << ::testing::PrintToString(listed);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "EBCDIC"), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Orvel"), listed.end());
    const std::string variable = SomeVariablePitchFace();
    ASSERT_FALSE(variable.empty());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), variable), listed.end()) << variable;

    EXPECT_TRUE(Visible(page, IDC_FONT_SIZE));
    EXPECT_TRUE(Visible(page, IDC_FONT_SIZE_LABEL));
    SendWithTimeout(GetDlgItem(page, IDC_FONT_AUTOSIZE), BM_CLICK, 0, 0);
    EXPECT_FALSE(Visible(page, IDC_FONT_SIZE));
    EXPECT_FALSE(Visible(page, IDC_FONT_SIZE_LABEL));
    EXPECT_TRUE(IsWindowEnabled(ApplyButton(m_sheet)));
    SendWithTimeout(GetDlgItem(page, IDC_FONT_AUTOSIZE), BM_CLICK, 0, 0);
    EXPECT_TRUE(Visible(page, IDC_FONT_SIZE));
    EXPECT_TRUE(Visible(page, IDC_FONT_SIZE_LABEL));

    PostButton(m_sheet, IDOK);
    ASSERT_TRUE(SheetGone());
    EXPECT_TRUE(SavedFileHolds({{"Font", "FontTypeFace", "Gone Face"},
                                {"Font", "FontHeight", "17"},
                                {"Font", "FontWidth", "7"},
                                {"Font", "FontStyle", "1"},
                                {"Font", "Autosize", "0"}}));
    CloseProgram(m_main);
}

TEST_F(FontPage, ListsRasterAndTrueTypeSizesTakesATypedFaceAndTheScreenShowsTheChosenFont)
{
    HWND page = OpenFontPage("Autosize=0\r\nFontTypeFace=Orvel\r\nFontHeight=15\r\nFontWidth=9\r\n", kConnected);
    ASSERT_NE(page, nullptr);
    HWND faces = GetDlgItem(page, IDC_FONT_FACE);
    HWND sizes = GetDlgItem(page, IDC_FONT_SIZE);
    EXPECT_EQ(WindowText(faces), "Orvel");
    ASSERT_NE(Selection(faces), CB_ERR);
    EXPECT_EQ(FaceOfItem(faces, m_program->Id(), Selection(faces)), "Orvel");
    // Width by height, ascending; the face has no bold or italic sizes.
    EXPECT_EQ(ComboItems(sizes), (std::vector<std::string>{"8 x 13", "9 x 15", "9 x 18", "10 x 20"}));
    EXPECT_EQ(WindowText(sizes), "9 x 15");
    EXPECT_FALSE(IsWindowEnabled(ApplyButton(m_sheet)));

    TypeInto(faces, "ebcdic");
    ASSERT_TRUE(WaitForSelection(faces));
    ASSERT_TRUE(Settle(m_sheet));
    EXPECT_EQ(WindowText(faces), "EBCDIC");
    EXPECT_EQ(FaceOfItem(faces, m_program->Id(), Selection(faces)), "EBCDIC");
    EXPECT_EQ(ComboItems(sizes), kTrueTypeSizes);
    EXPECT_EQ(WindowText(sizes), "4");
    EXPECT_TRUE(IsWindowEnabled(ApplyButton(m_sheet)));

    ChooseSize(page, "24");
    // Apply takes the page's mark away with the others'.
    SendWithTimeout(m_sheet, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
    ASSERT_TRUE(Settle(m_sheet));
    EXPECT_FALSE(IsWindowEnabled(ApplyButton(m_sheet)));
    PostButton(m_sheet, IDOK);
    ASSERT_TRUE(SheetGone());
    EXPECT_TRUE(SavedFileHolds({{"Font", "FontTypeFace", "EBCDIC"},
                                {"Font", "FontHeight", "24"},
                                {"Font", "FontWidth", "0"},
                                {"Font", "Autosize", "0"}}));

    // The block caret is one cell of the new font at the host cursor (6, 53).
    const Cell cell = FontCell("EBCDIC", 24, 0);
    ShowWindow(m_main, SW_MAXIMIZE);
    SetForegroundWindow(m_main);
    RECT caret = {};
    EXPECT_TRUE(WaitUntil([&] {
        return CaretOf(m_main, &caret) && caret.right - caret.left == cell.width &&
               caret.bottom - caret.top == cell.height;
    })) << caret.right - caret.left << " x " << caret.bottom - caret.top << ", expected " << cell.width << " x "
        << cell.height;
    EXPECT_EQ(caret.left, 52 * cell.width);
    EXPECT_EQ(caret.top, 5 * cell.height);
    CloseProgram(m_main);
}

// A stored size the face does not offer: its first size is shown and taken.
TEST_F(FontPage, AStoredSizeTheFaceDoesNotOfferBecomesItsFirstSize)
{
    const struct {
        const char* keys;
        const char* shown;
        const char* height;
        const char* width;
    } cases[] = {
        {"FontTypeFace=Orvel\r\nFontHeight=14\r\nFontWidth=7\r\n", "8 x 13", "13", "8"},
        {"FontTypeFace=EBCDIC\r\nFontHeight=4294967283\r\nFontWidth=0\r\n", "4", "4", "0"},
        {"FontTypeFace=EBCDIC\r\nFontHeight=16\r\nFontWidth=5\r\n", "16", "16", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        HWND page = OpenFontPage(std::string("Autosize=1\r\n") + c.keys);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(WindowText(GetDlgItem(page, IDC_FONT_SIZE)), c.shown);
        EXPECT_FALSE(Visible(page, IDC_FONT_SIZE));
        PostButton(m_sheet, IDOK);
        ASSERT_TRUE(SheetGone());
        EXPECT_TRUE(SavedFileHolds({{"Font", "FontHeight", c.height}, {"Font", "FontWidth", c.width}}));
        CloseProgram(m_main);
    }
}

}  // namespace
}  // namespace sessproptest
