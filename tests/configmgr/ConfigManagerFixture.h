#pragma once
// The connection-method and device manager of the real program, driven from
// outside: its tree read item by item, its buttons, the sheets, boxes and
// file dialogs it opens, in a program with the test's own home directory.
#include "tests/kolvarin/KolvarinFixture.h"

#include "resources/kolvarin/ConfigPagesIds.h"

#include <commctrl.h>

#include <cstring>

namespace kolvarintest {

constexpr char kManagerTitle[] = "Configure Connection Methods and Devices";
constexpr char kNoDevices[] =
    "You have not configured any emulation devices.\nYou must configure at least one device before you can use "
    "the emulator.\nOK to configure now.";

struct TreeItem {
    HTREEITEM handle;
    std::string text;
    int image;
    int level;
};

// The items of a tree of another process, depth first.
inline std::vector<TreeItem> ReadTree(HWND tree, DWORD processId)
{
    std::vector<TreeItem> items;
    RemoteBuffer remote(processId, sizeof(TVITEMA) + 512);
    char* remoteText = static_cast<char*>(remote.Address()) + sizeof(TVITEMA);
    struct Walk {
        static void Items(HWND tree, const RemoteBuffer& remote, char* remoteText, HTREEITEM first, int level,
                          std::vector<TreeItem>& out)
        {
            for (HTREEITEM item = first; item;
                 item = reinterpret_cast<HTREEITEM>(SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                                    reinterpret_cast<LPARAM>(item)))) {
                TVITEMA query = {};
                query.mask = TVIF_TEXT | TVIF_IMAGE;
                query.hItem = item;
                query.pszText = remoteText;
                query.cchTextMax = 512;
                std::vector<char> all(sizeof(TVITEMA) + 512, '\0');
                if (remote.Write(&query, sizeof query) &&
                    SendWithTimeout(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote.Address())))
                    remote.Read(all.data(), all.size());
                std::memcpy(&query, all.data(), sizeof query);
                all.back() = '\0';
                const std::string text = all.data() + sizeof(TVITEMA);
                out.push_back({item, text, query.iImage, level});
                HTREEITEM child = reinterpret_cast<HTREEITEM>(
                    SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
                Items(tree, remote, remoteText, child, level + 1, out);
            }
        }
    };
    HTREEITEM root = reinterpret_cast<HTREEITEM>(SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    Walk::Items(tree, remote, remoteText, root, 0, items);
    return items;
}

class ConfigManager : public KolvarinTest {
protected:
    void SetUp() override
    {
        KolvarinTest::SetUp();
        m_home = m_work + "home\\";
        CreateDirectoryA(m_home.c_str(), nullptr);
        WriteSettings("Save=1\r\nSplashOFF=1\r\nHomeDir=" + m_home + "\r\n");
    }

    // The manager as the start-up opens it: drivers, and no device yet.
    HWND OpenFromStartup()
    {
        TestProcess& program = Start();
        EXPECT_TRUE(AnswerBox(program, kNoDevices, IDOK));
        return WaitForManager();
    }

    // The manager from File New of a running program with a session.
    HWND OpenFromFileNew(const std::string& sessionDevice)
    {
        return OpenFileThenManager(SessionFile("open.qzd", "HostLinkName=" + sessionDevice + "\r\n"));
    }

    // The manager from File New of a program that opened this session file.
    HWND OpenFileThenManager(const std::string& file)
    {
        Start("\"" + file + "\"");
        m_main = MainWindow();
        EXPECT_NE(m_main, nullptr);
        PostMessageA(m_main, WM_COMMAND, ID_FILE_NEW_COMMAND, 0);
        return WaitForManager();
    }

    HWND WaitForManager()
    {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < kWaitMs) {
            HWND dialog = WaitForBox(*m_program, 200);
            if (dialog && WindowText(dialog) == kManagerTitle) {
                m_manager = dialog;
                m_tree = GetDlgItem(dialog, 1035);
                return dialog;
            }
        }
        return nullptr;
    }

    std::vector<TreeItem> Tree() const { return ReadTree(m_tree, m_program->Id()); }

    // The first item of that text (and image, when one is given).
    const TreeItem* Find(const std::string& text, int image = -1) const
    {
        static std::vector<TreeItem> items;
        items = Tree();
        for (const TreeItem& item : items)
            if (item.text == text && (image < 0 || item.image == image))
                return &item;
        return nullptr;
    }

    // Selects the item as a click does; the dialog sets its buttons.
    void Select(const std::string& text, int image = -1)
    {
        const TreeItem* item = Find(text, image);
        std::string all;
        for (const TreeItem& each : Tree())
            all += "[" + each.text + "] ";
        ASSERT_NE(item, nullptr) << text << " not among " << all;
        SendWithTimeout(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item->handle));
    }

    // New Device, New Customization, Properties, Remove.
    std::string ItemButtons() const
    {
        std::string states;
        for (int id : {1036, 1037, 1033, 1034})
            states += IsWindowEnabled(GetDlgItem(m_manager, id)) ? '1' : '0';
        return states;
    }

    // A dialog of the program other than the manager, with this caption.
    HWND WaitForOther(const char* caption, DWORD ms = kWaitMs)
    {
        const DWORD start = GetTickCount();
        do {
            HWND dialog = WaitForDialog(*m_program, ms ? 200 : 0, m_manager);
            if (dialog && WindowText(dialog) == caption)
                return dialog;
        } while (GetTickCount() - start < ms);
        return nullptr;
    }

    // The property sheet the manager opened (the dialog with the tabs) and
    // the page it shows.
    HWND WaitForSheet()
    {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < kWaitMs) {
            HWND dialog = WaitForDialog(*m_program, 200, m_manager);
            if (dialog && dialog != m_main && FindWindowExA(dialog, nullptr, WC_TABCONTROLA, nullptr))
                return dialog;
        }
        return nullptr;
    }
    static HWND PageOf(HWND sheet)
    {
        return reinterpret_cast<HWND>(SendWithTimeout(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    static void SetOnPage(HWND sheet, int id, const std::string& text)
    {
        SendWithTimeout(GetDlgItem(PageOf(sheet), id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    static void ClickOnPage(HWND sheet, int id) { SendWithTimeout(GetDlgItem(PageOf(sheet), id), BM_CLICK, 0, 0); }

    // The button on the selected item opens a sheet whose device page gets
    // the name (and the printer type) and OK; the sheet must take them.
    ::testing::AssertionResult EnterDevice(const std::string& item, int button, const std::string& name, bool printer)
    {
        Select(item);
        Press(m_manager, button);
        HWND sheet = WaitForSheet();
        if (!sheet)
            return ::testing::AssertionFailure() << "no sheet";
        SetOnPage(sheet, IDC_DEVICE_NAME, name);
        if (printer)
            ClickOnPage(sheet, IDC_PRINTER);
        PressAndWait(sheet, IDOK);
        if (IsWindow(sheet))
            return ::testing::AssertionFailure() << "the sheet refused " << name;
        return ::testing::AssertionSuccess();
    }

    // The [Printer] keys of a new printer session.
    static void ExpectNewPrinterKeys(const std::string& path)
    {
        const struct {
            const char* key;
            const char* value;
        } keys[] = {{"HostDefault", "1"}, {"AutoRotate", "1"}, {"Orientation", "2"}, {"CPI", "10"},
                    {"LPI", "6"},         {"Test", "0"},       {"Font", "TT Courier New"}, {"TimeOut", "10"}};
        for (const auto& key : keys)
            EXPECT_EQ(Profile(path, "Printer", key.key), key.value) << key.key;
    }

    // The text of the program's next box, answered with the button.
    std::string AnswerNext(int button)
    {
        HWND box = WaitForDialog(*m_program, kWaitMs, m_manager);
        if (!box)
            return "<no box>";
        const std::string text = MessageBoxText(box);
        PressAndWait(box, button);
        return text;
    }

    // Waits until the tree has (or no longer has) an item of that text.
    bool WaitForItem(const std::string& text, bool present = true)
    {
        const DWORD start = GetTickCount();
        while ((Find(text) != nullptr) != present) {
            if (GetTickCount() - start > kWaitMs)
                return false;
            PumpMessagesFor(50);
        }
        return true;
    }

    // Types a path into the program's file dialog and presses OK.
    ::testing::AssertionResult ChooseFile(const std::string& path)
    {
        const DWORD start = GetTickCount();
        HWND name = nullptr;
        HWND dialog = nullptr;
        while (!name && GetTickCount() - start < kWaitMs) {
            dialog = WaitForDialog(*m_program, 200, m_manager);
            if (dialog) {
                name = GetDlgItem(dialog, 0x47C);
                if (!name)
                    name = GetDlgItem(dialog, 0x480);
            }
        }
        if (!name)
            return ::testing::AssertionFailure() << "no file dialog";
        SendWithTimeout(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        PressAndWait(dialog, IDOK);
        return ::testing::AssertionSuccess();
    }

    // Presses the button and waits until the dialog is gone, so that the
    // next dialog looked for is not this one.
    static void PressAndWait(HWND dialog, int button)
    {
        Press(dialog, button);
        const DWORD start = GetTickCount();
        while (IsWindow(dialog) && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(20);
    }

    void CloseManager()
    {
        if (!m_manager || !IsWindow(m_manager))
            return;
        Press(m_manager, IDCANCEL);
        const DWORD start = GetTickCount();
        while (IsWindow(m_manager) && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(20);
    }

    static constexpr WPARAM ID_FILE_NEW_COMMAND = 57600;
    static constexpr WPARAM ID_FILE_SAVE_COMMAND = 57603;

    std::string m_home;
    HWND m_main = nullptr;
    HWND m_manager = nullptr;
    HWND m_tree = nullptr;
};

}  // namespace kolvarintest
