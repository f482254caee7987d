// Data exchange both ways on a dialog from a resource template, and the
// refusals of validation (message, focus back on the control, FALSE).
#include "platform/framework/Framework.h"
#include "tests/framework/FrameworkTestIds.h"
#include "tests/framework/TestApp.h"

#include <gtest/gtest.h>

namespace {

class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() : CDialog(IDD_EXCHANGE) {}

    // The starting values differ from what an untouched dialog shows, so finding them in the
    // controls proves that they were carried over.
    CString m_name = "Alice";
    int m_count = -5;
    // Above INT_MAX, so treating it as a signed number would show a negative text.
    UINT m_size = 4000000000u;
    int m_enabled = 1;
    int m_radio = 2;
    int m_combo = 1;
    int m_list = 0;
    CWnd m_comboControl;

protected:
    BOOL OnInitDialog() override
    {
        // The entries have to be in place before the base class call, which runs the first
        // exchange: index 1 cannot be selected in an empty combo box.
        SendDlgItemMessageA(m_hWnd, IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("zero"));
        SendDlgItemMessageA(m_hWnd, IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
        SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("first"));
        SendDlgItemMessageA(m_hWnd, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("second"));
        return CDialog::OnInitDialog();
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_COMBO, m_comboControl);
        DDX_Text(pDX, IDC_NAME, m_name);
        // A check has to follow the exchange of its own control directly, because a refusal puts
        // the focus on the control exchanged last.
        DDV_MaxChars(pDX, m_name, 8);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, -10, 99);
        DDX_Text(pDX, IDC_BYTES, m_size);
        DDX_Check(pDX, IDC_ENABLED, m_enabled);
        // Only the first button of the group is named; the member is the position counted from it,
        // so 2 means IDC_RADIO_C and -1 means none.
        DDX_Radio(pDX, IDC_RADIO_A, m_radio);
        DDX_CBIndex(pDX, IDC_COMBO, m_combo);
        DDX_LBIndex(pDX, IDC_LIST, m_list);
    }
};

class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheTestApp().Clear();
        // Creating the dialog runs OnInitDialog, so the members are already in the controls when a
        // test body starts.
        ASSERT_TRUE(dialog.Create(IDD_EXCHANGE));
    }
    void TearDown() override { dialog.DestroyWindow(); }

    CString Text(int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    LRESULT Send(int id, UINT message, WPARAM wParam = 0)
    {
        return SendDlgItemMessageA(dialog.m_hWnd, id, message, wParam, 0);
    }

    ExchangeDialog dialog;
};

TEST_F(DataExchangeTest, MembersToControls)
{
    EXPECT_EQ(Text(IDC_NAME), "Alice");
    EXPECT_EQ(Text(IDC_COUNT), "-5");
    EXPECT_EQ(Text(IDC_BYTES), "4000000000");
    EXPECT_EQ(Send(IDC_ENABLED, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Send(IDC_RADIO_A, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(Send(IDC_RADIO_C, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Send(IDC_AFTER, BM_GETCHECK), BST_UNCHECKED);  // not part of the group
    EXPECT_EQ(Send(IDC_COMBO, CB_GETCURSEL), 1);
    EXPECT_EQ(Send(IDC_LIST, LB_GETCURSEL), 0);
    // The length check also limits the edit control when data goes to the controls, hence the same
    // 8 as in DoDataExchange.
    EXPECT_EQ(Send(IDC_NAME, EM_GETLIMITTEXT), 8);
    EXPECT_EQ(CWnd::FromHandlePermanent(GetDlgItem(dialog.m_hWnd, IDC_COMBO)), &dialog.m_comboControl);
}

TEST_F(DataExchangeTest, ControlsToMembers)
{
    dialog.SetDlgItemText(IDC_NAME, "Bob");
    // Blanks around the number and a plus sign are accepted.
    dialog.SetDlgItemText(IDC_COUNT, " +42 ");
    dialog.SetDlgItemText(IDC_BYTES, "7");
    Send(IDC_ENABLED, BM_SETCHECK, BST_UNCHECKED);
    // Setting a check by message does not clear the other buttons as a user's click would, so C is
    // cleared by hand before B is set.
    Send(IDC_RADIO_C, BM_SETCHECK, BST_UNCHECKED);
    Send(IDC_RADIO_B, BM_SETCHECK, BST_CHECKED);
    Send(IDC_COMBO, CB_SETCURSEL, 0);
    Send(IDC_LIST, LB_SETCURSEL, 1);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_name, "Bob");
    EXPECT_EQ(dialog.m_count, 42);
    EXPECT_EQ(dialog.m_size, 7u);
    EXPECT_EQ(dialog.m_enabled, 0);
    EXPECT_EQ(dialog.m_radio, 1);
    EXPECT_EQ(dialog.m_combo, 0);
    EXPECT_EQ(dialog.m_list, 1);
    EXPECT_TRUE(TheTestApp().messageBoxes.empty());
}

TEST_F(DataExchangeTest, NoRadioCheckedGivesMinusOne)
{
    for (int id : {IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_C})
        Send(id, BM_SETCHECK, BST_UNCHECKED);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_radio, -1);
}

struct Refusal {
    int control;
    const char* text;
    const char* message;
};

class DataExchangeRefusal : public DataExchangeTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DataExchangeRefusal, TellsTheUserAndPutsTheFocusBack)
{
    const Refusal& r = GetParam();
    // The edit control's limit holds for typing only, so this way the 15 characters of the long
    // name get in and reach the check.
    dialog.SetDlgItemText(r.control, r.text);
    // A refused count may already be in its member, since the range check runs after the exchange:
    // "100" is stored and then refused. For the other controls the count must stay as it was. A
    // bad name ends the exchange before the count is reached, and with a bad size the count has
    // just been read back from its own unchanged text.
    const int countBefore = dialog.m_count;
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    ASSERT_EQ(TheTestApp().messageBoxes.size(), 1u);
    EXPECT_EQ(TheTestApp().messageBoxes[0], r.message);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog.m_hWnd, r.control));
    if (r.control != IDC_COUNT) {
        EXPECT_EQ(dialog.m_count, countBefore);
    }
}

// The values lie just past the limits: -11 and 100 around the range -10 to 99, and 4294967296 one
// above the largest UINT. A number too large for an int gets the same message as text that is no
// number.
INSTANTIATE_TEST_SUITE_P(
    Values, DataExchangeRefusal,
    ::testing::Values(Refusal{IDC_NAME, "too long a name", "Please enter no more than 8 characters."},
                      Refusal{IDC_COUNT, "12x", "Please enter an integer."},
                      Refusal{IDC_COUNT, "", "Please enter an integer."},
                      Refusal{IDC_COUNT, "99999999999", "Please enter an integer."},
                      Refusal{IDC_COUNT, "100", "Please enter an integer between -10 and 99."},
                      Refusal{IDC_COUNT, "-11", "Please enter an integer between -10 and 99."},
                      Refusal{IDC_BYTES, "-1", "Please enter a positive integer."},
                      Refusal{IDC_BYTES, "4294967296", "Please enter a positive integer."}));

TEST(ParseNumbers, TheRulesOfTextToNumber)
{
    int i = 0;
    UINT u = 0;
    // The smallest int is accepted although its positive counterpart, 2147483648, is refused
    // further down. For unsigned numbers the minus sign itself is refused, even in "-0".
    EXPECT_TRUE(AfxParseInt("-2147483648", i));
    EXPECT_EQ(i, INT_MIN);
    EXPECT_TRUE(AfxParseInt("\t+7 ", i));
    EXPECT_EQ(i, 7);
    EXPECT_FALSE(AfxParseInt("2147483648", i));
    EXPECT_FALSE(AfxParseInt("0x10", i));
    EXPECT_FALSE(AfxParseInt("- 1", i));
    EXPECT_FALSE(AfxParseInt("1 2", i));
    EXPECT_TRUE(AfxParseUInt("4294967295", u));
    EXPECT_EQ(u, 4294967295u);
    EXPECT_FALSE(AfxParseUInt("-0", u));
}

}  // namespace
