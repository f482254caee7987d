// The item's CF_TEXT as a container, the clipboard or a drop target gets
// it: the screen's rows, the table form with TABs, the error lines for a
// session that cannot be copied and for an unknown kind, always ended by a
// zero byte; its extent; and the mail subjects.
#include <gtest/gtest.h>

#include "display/server/KolvarinSrvrItem.h"
#include "display/view/ScreenPlanes.h"
#include "platform/framework/COleDataObject.h"
#include "platform/framework/CWinApp.h"
#include "platform/win32/Handles.h"

#include <cstring>
#include <string>

namespace {

class SrvrItemApp : public CWinApp {
public:
    SrvrItemApp() : CWinApp("srvritem_tests") {}
};
SrvrItemApp theApp;

// An item over a screen of the test's own, as if its view had the focus.
class ScreenItem : public CKolvarinSrvrItem {
public:
    ScreenItem(CKolvarinDoc* doc, const ScreenPlanes* screen, int kind, const RECT* area)
        : CKolvarinSrvrItem(doc, kind, area), m_screen(screen)
    {
    }

protected:
    const ScreenPlanes* FocusedScreen() const override { return m_screen; }

private:
    const ScreenPlanes* m_screen;
};

std::string Bytes(HGLOBAL memory)
{
    GlobalLockScope<char> bytes(memory);
    return bytes.Get() ? std::string(bytes.Get(), bytes.Size()) : std::string();
}

class SrvrItem : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        m_liveBefore = COleRefCounted::LiveObjects();
        ASSERT_TRUE(m_screen.Allocate());
        m_screen.SetProvisionalGeometry(24);
        m_screen.ClearScreen();
        Put(0, 0, "A B");
        Put(1, 0, "CDE");
        Put(23, 75, "LAST!");
    }
    void TearDown() override
    {
        OleSetClipboard(nullptr);
        EXPECT_EQ(m_liveBefore, COleRefCounted::LiveObjects()) << "an item or data source was not released";
        OleUninitialize();
    }
    void Put(int row, int column, const char* text)
    {
        std::memcpy(m_screen.Text() + row * m_screen.Columns() + column, text, std::strlen(text));
    }
    // What the clipboard holds as CF_TEXT after the item's Copy.
    std::string CopiedText(CKolvarinSrvrItem* item)
    {
        item->CopyToClipboard();
        item->ExternalRelease();
        COleDataObject data;
        if (!data.AttachClipboard())
            return "<no clipboard>";
        GlobalMemoryHandle memory(data.GetGlobalData(CF_TEXT));
        return Bytes(memory.Get());
    }

    // The item's document is the program's: the rendering needs none.
    CKolvarinDoc* m_doc = nullptr;
    ScreenPlanes m_screen;
    LONG m_liveBefore = 0;
};

TEST_F(SrvrItem, ATableOfARectangleHasTabsForBlanksAndEndsInZero)
{
    const RECT area = {0, 0, 3, 2};
    EXPECT_EQ(std::string("A\tB\r\nCDE\r\n", 11), CopiedText(new ScreenItem(m_doc, &m_screen, 1, &area)));
}

TEST_F(SrvrItem, TheWholeScreenIsEveryRowWithItsLineEnd)
{
    const std::string text = CopiedText(new ScreenItem(m_doc, &m_screen, 0, nullptr));
    ASSERT_EQ(24u * 82u + 1u, text.size());
    EXPECT_EQ("A B" + std::string(77, ' ') + "\r\n", text.substr(0, 82));
    EXPECT_EQ(std::string(75, ' ') + "LAST!\r\n", text.substr(23 * 82, 82));
    EXPECT_EQ('\0', text.back());
}

TEST_F(SrvrItem, ASessionThatCannotBeCopiedGivesTheErrorLine)
{
    const std::string notConnected = std::string(ScreenText::NotConnectedLine) + '\0';
    EXPECT_EQ(notConnected, CopiedText(new CKolvarinSrvrItem(m_doc, 0)));
    EXPECT_EQ("KOLVARIN ERROR: Terminal screen not connected to host. Could not copy\r\n",
              std::string(ScreenText::NotConnectedLine));
    // No session screen (not connected, or no view with the focus).
    EXPECT_EQ(notConnected, CopiedText(new ScreenItem(m_doc, nullptr, 1, nullptr)));
}

TEST_F(SrvrItem, AnUnknownKindSaysSo)
{
    EXPECT_EQ(std::string("KOLVARIN ERROR: Unknown Server Item Type\r\n") + '\0',
              CopiedText(new ScreenItem(m_doc, &m_screen, 5, nullptr)));
}

TEST_F(SrvrItem, TheItemsOwnDataIsRenderedWhenADropTargetAsks)
{
    const RECT area = {1, 1, 3, 2};
    auto* item = new ScreenItem(m_doc, &m_screen, 0, &area);
    FORMATETC text = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    IDataObject* data = item->GetDataSource()->GetDataObject();
    EXPECT_EQ(S_OK, data->QueryGetData(&text));
    STGMEDIUM medium = {};
    ASSERT_EQ(S_OK, data->GetData(&text, &medium));
    EXPECT_EQ(std::string("DE\r\n", 5), Bytes(medium.hGlobal));
    ReleaseStgMedium(&medium);
    // The data object keeps the item alive; the last release deletes it.
    data->AddRef();
    item->ExternalRelease();
    EXPECT_GT(COleRefCounted::LiveObjects(), m_liveBefore);
    data->Release();
}

TEST_F(SrvrItem, TheExtentIsAlways3000By3000)
{
    auto* item = new CKolvarinSrvrItem(m_doc, 0);
    SIZE size = {};
    EXPECT_TRUE(item->OnGetExtent(DVASPECT_CONTENT, size));
    EXPECT_EQ(3000, size.cx);
    EXPECT_EQ(3000, size.cy);
    EXPECT_FALSE(item->OnGetExtent(DVASPECT_ICON, size));
    item->ExternalRelease();
}

TEST(MailSubject, TheReportNamesTheComputerWhenItHasAName)
{
    EXPECT_EQ("Quorvin Series Configuration for PC1", ScreenText::MailSubject(2, "PC1"));
    EXPECT_EQ("Quorvin Series Configuration", ScreenText::MailSubject(2, ""));
    EXPECT_EQ("Quorvin Series Configuration", ScreenText::MailSubject(2, nullptr));
    EXPECT_EQ("AS/400 Screen", ScreenText::MailSubject(0, "PC1"));
    EXPECT_EQ("AS/400 Screen", ScreenText::MailSubject(1, "PC1"));
}

}  // namespace
