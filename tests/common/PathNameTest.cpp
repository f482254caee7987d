/*
 * Checks a path class that keeps a full path beside its parts: drive, directory, name and
 * extension. Giving it a path lowercases it, removes "." and ".." steps and splits it; MakePath
 * goes the other way and rebuilds the path from the parts. Changing a part therefore has no effect
 * on GetPath until MakePath is called. The last test drives a real file dialog, which a second
 * thread answers while the first one waits in it.
 */
#include <gtest/gtest.h>

#include <string>

#include "CurrentDirectory.h"
#include "common/PathName.h"

namespace {

// Drive 0 means "not compared", used for relative inputs whose drive comes from the current
// directory. A network path has a blank as its drive. The directory has no closing backslash
// unless it is the root.
struct SplitCase
{
    const char* input;
    const char* path;
    char drive;
    const char* dir;
    const char* name;
    const char* ext;
};

TEST(PathName, SplitsAndNormalises)
{
    // Each ".." removes the folder before it, so "c:\a\b\..\..\c" loses b, then a, and ends as
    // "c:\c". The extension starts at the last dot of the file name: "c.d.e" splits into "c.d" and
    // "e", and the dot in folder "a.b" plays no part.
    const SplitCase cases[] = {
        {"C:\\Windows\\System\\Foo.Ini", "c:\\windows\\system\\foo.ini", 'c', "\\windows\\system",
         "foo", "ini"},
        {"c:\\windows\\", "c:\\windows\\", 'c', "\\windows\\", "", ""},
        {"c:\\readme", "c:\\readme", 'c', "\\", "readme", ""},
        {"d:\\a.b\\c.d.e", "d:\\a.b\\c.d.e", 'd', "\\a.b", "c.d", "e"},
        {"c:\\a\\b\\..\\c\\d.txt", "c:\\a\\c\\d.txt", 'c', "\\a\\c", "d", "txt"},
        {"c:\\a\\b\\..\\..\\c", "c:\\c", 'c', "\\", "c", ""},
        {"c:\\a\\.\\b.txt", "c:\\a\\b.txt", 'c', "\\a", "b", "txt"},
        {"\\\\Server\\Share\\x.txt", "\\\\server\\share\\x.txt", ' ', "\\\\server\\share", "x", "txt"},
        {"\\\\server\\share\\a\\..\\x.txt", "\\\\server\\share\\x.txt", ' ', "\\\\server\\share", "x",
         "txt"},
        // ".." never climbs above the root, nor past a network share.
        {"\\\\server\\share\\..\\x.txt", "\\\\server\\share\\..\\x.txt", ' ',
         "\\\\server\\share\\..", "x", "txt"},
        {"c:\\..\\x", "c:\\..\\x", 'c', "\\..", "x", ""},
        // Leading parent references and names ending in a dot stay whole.
        {"..\\x.txt", "..\\x.txt", 0, "..", "x", "txt"},
        {"a\\..\\..\\x", "a\\..\\..\\x", 0, "a\\..\\..", "x", ""},
        {"c:\\ab.\\c", "c:\\ab.\\c", 'c', "\\ab.", "c", ""},
        {"c:\\ab..\\c", "c:\\ab..\\c", 'c', "\\ab..", "c", ""},
        {"\\\\.\\pipe\\x", "\\\\.\\pipe\\x", ' ', "\\\\.\\pipe", "x", ""},
    };
    for (const SplitCase& c : cases) {
        CPathName p(c.input);
        EXPECT_EQ(p.GetPath(), c.path) << c.input;
        if (c.drive) {
            EXPECT_EQ(p.m_chDrive, c.drive) << c.input;
        }
        EXPECT_EQ(p.m_strDir, c.dir) << c.input;
        EXPECT_EQ(p.m_strName, c.name) << c.input;
        EXPECT_EQ(p.m_strExt, c.ext) << c.input;
    }
}

TEST(PathName, RelativeNamesKeepTheCurrentDirectory)
{
    std::string temp = TempDirectory();
    // Must be in place before the paths below are built, since they take missing parts from the
    // current directory.
    ScopedCurrentDirectory cd(temp);
    ASSERT_TRUE(cd.Ok());
    std::string lower = LowerAnsi(temp);

    CPathName bare("Foo.INI");
    // The path text stays relative although the parts are already complete. MakePath below is what
    // joins them into a full path.
    EXPECT_EQ(bare.GetPath(), "foo.ini");
    EXPECT_EQ(bare.m_chDrive, lower[0]);
    // substr(2) drops the drive letter and colon.
    EXPECT_EQ(bare.m_strDir, lower.substr(2));
    EXPECT_EQ(bare.m_strName, "foo");
    EXPECT_EQ(bare.m_strExt, "ini");
    bare.MakePath();
    EXPECT_EQ(bare.GetPath(), lower + "\\foo.ini");

    CPathName relative("q:name.txt");
    EXPECT_EQ(relative.m_chDrive, 'q');
    // The drive is taken from the text, but the directory is still the current one, even though
    // that belongs to another drive.
    EXPECT_EQ(relative.m_strDir, lower.substr(2));
    EXPECT_EQ(relative.GetNameExt(TRUE), "name.txt");

    CPathName current;
    current.SetToCurrentDir();
    // The closing backslash marks the last folder as a directory; without it that folder would be
    // split off as a file name.
    EXPECT_EQ(current.GetPath(), lower + "\\");
    EXPECT_EQ(current.m_strName, "");
    EXPECT_EQ(current.GetDriveDir(FALSE, TRUE), lower);
}

TEST(PathName, DriveDirAndNameExt)
{
    CPathName dir("c:\\windows\\");
    // The first flag asks for the closing backslash and the second for the drive.
    EXPECT_EQ(dir.GetDriveDir(FALSE, TRUE), "c:\\windows");
    EXPECT_EQ(dir.GetDriveDir(TRUE, FALSE), "\\windows\\");
    EXPECT_EQ(dir.GetNameExt(TRUE), "");

    CPathName file("c:\\windows\\system\\foo.ini");
    EXPECT_EQ(file.GetDriveDir(TRUE, TRUE), "c:\\windows\\system\\");
    EXPECT_EQ(file.GetDriveDir(FALSE, FALSE), "\\windows\\system");
    EXPECT_EQ(file.GetNameExt(TRUE), "foo.ini");
    EXPECT_EQ(file.GetNameExt(FALSE), "foo");

    CPathName bare("c:\\tools\\readme");
    EXPECT_EQ(bare.GetNameExt(TRUE), "readme");

    CPathName unc("\\\\server\\share\\x.txt");
    // Asking for the drive adds nothing here, as a network path has none.
    EXPECT_EQ(unc.GetDriveDir(TRUE, TRUE), "\\\\server\\share\\");
}

TEST(PathName, MakePathRebuildsFromTheParts)
{
    CPathName p("c:\\old\\old.dat");
    p.m_chDrive = 'd';
    p.m_strDir = "\\Data\\Sub\\..";
    p.m_strName = "File";
    p.m_strExt = "TXT";
    // MakePath also normalises and splits again: "\Data\Sub\.." becomes "\data" in the directory
    // part as well as in the path.
    p.MakePath();
    EXPECT_EQ(p.GetPath(), "d:\\data\\file.txt");
    EXPECT_EQ(p.m_strDir, "\\data");
    EXPECT_EQ(p.m_strName, "file");

    p.m_strExt.clear();
    p.MakePath();
    // With no extension the dot is left out too.
    EXPECT_EQ(p.GetPath(), "d:\\data\\file");

    // A network directory gets no drive prefix.
    p.m_chDrive = 'c';
    p.m_strDir = "\\\\server\\share";
    p.m_strName = "x";
    p.m_strExt = "txt";
    p.MakePath();
    EXPECT_EQ(p.GetPath(), "\\\\server\\share\\x.txt");

    p.m_chDrive = 'c';
    p.m_strDir = "\\";
    p.m_strName = "boot";
    p.m_strExt = "ini";
    p.MakePath();
    // The root directory already ends in a backslash, so no second one is added.
    EXPECT_EQ(p.GetPath(), "c:\\boot.ini");
}

TEST(PathName, NormaliseReportsChange)
{
    CPathName p;
    // Written straight to the field, because the constructor would already have normalised it.
    p.m_strPath = "c:\\a\\b\\..\\c";
    EXPECT_TRUE(p.Normalize());
    EXPECT_EQ(p.m_strPath, "c:\\a\\c");
    // The return value tells whether the text changed, so a second call gives false.
    EXPECT_FALSE(p.Normalize());
    p.m_strPath = "c:\\a\\.\\c";
    // Each helper handles one kind of step: this one looks only for ".." and leaves "." alone.
    EXPECT_FALSE(p.CollapseParentRefs());
    EXPECT_TRUE(p.CollapseCurrentRefs());
    EXPECT_EQ(p.m_strPath, "c:\\a\\c");
    p.m_strPath = "..\\x";
    // There is no folder before the leading ".." that could be removed.
    EXPECT_FALSE(p.Normalize());
    EXPECT_EQ(p.m_strPath, "..\\x");
}

TEST(PathName, SystemDirectories)
{
    char windows[MAX_PATH] = {};
    UINT n = GetWindowsDirectoryA(windows, MAX_PATH);
    CPathName w;
    w.SetToWindowsDir();
    EXPECT_EQ(w.GetPath(), LowerAnsi(std::string(windows, n)) + "\\");
    EXPECT_EQ(w.m_strName, "");

    CPathName m;
    m.SetFromModule(nullptr);
    // A null module means the running program, so this name must match the test executable's.
    EXPECT_EQ(m.GetNameExt(TRUE), "common_tests.exe");

    // A file that does not exist has no short name: the full path is kept.
    CPathName missing("c:\\no such folder\\no such file.text");
    EXPECT_EQ(missing.GetShortPath(), "c:\\no such folder\\no such file.text");
    // One that exists gets the system's short name, which names the same file.
    std::string shortName = m.GetShortPath();
    EXPECT_NE(GetFileAttributesA(shortName.c_str()), INVALID_FILE_ATTRIBUTES) << shortName;
}

} // namespace

namespace {

// Answers the next file dialog titled "Open Test Session" (string 200):
// types the file name, if any, and presses OK, or presses Cancel.
struct DialogAnswer
{
    std::string file;
    bool ok;
    // Written by the answering thread and read only after that thread has been waited for.
    bool seen = false;
};

DWORD WINAPI AnswerDialog(void* param)
{
    auto* answer = static_cast<DialogAnswer*>(param);
    // Looks for the dialog every 50 ms for about 10 seconds, then gives up with seen still false.
    for (int i = 0; i < 200; ++i) {
        HWND dlg = FindWindowA("#32770", "Open Test Session");
        if (dlg) {
            answer->seen = true;
            Sleep(300);
            if (answer->ok) {
                // The file name box is cmb13 in the explorer-style dialog, edt1 in older ones.
                for (int id : {0x47c, 0x480}) {
                    // GetDlgItem gives null for the id this dialog style lacks. SendMessage
                    // returns only after the text is set, so the name is in place before the
                    // button message.
                    if (HWND box = GetDlgItem(dlg, id))
                        SendMessageA(box, WM_SETTEXT, 0,
                                     reinterpret_cast<LPARAM>(answer->file.c_str()));
                }
            }
            int button = answer->ok ? IDOK : IDCANCEL;
            // Posted rather than sent, so this thread does not wait for the dialog to close.
            PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dlg, button)));
            return 0;
        }
        Sleep(50);
    }
    return 0;
}

BOOL BrowseAnswered(CPathName& path, DialogAnswer& answer)
{
    // The thread has to start first, because Browse does not return until the dialog is closed.
    HANDLE thread = CreateThread(nullptr, 0, AnswerDialog, &answer, 0, nullptr);
    BOOL result = path.Browse(TRUE, 200, 201, 202);
    // The wait outlasts the thread's 10-second search. The thread holds a pointer to the caller's
    // answer, so it must end before that goes away.
    WaitForSingleObject(thread, 15000);
    CloseHandle(thread);
    return result;
}

TEST(PathName, BrowseTakesTheChosenFileOrKeepsThePath)
{
    std::string temp = TempDirectory();
    std::string first = temp + "\\QvBrowseFirst.qzd";
    std::string second = temp + "\\QvBrowseSecond.qzd";
    for (const std::string& f : {first, second}) {
        HANDLE h = CreateFileA(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        CloseHandle(h);
    }

    CPathName path(first);
    DialogAnswer cancel{"", false};
    // Cancel comes first, while the path still names the first file, to show that it is kept.
    EXPECT_FALSE(BrowseAnswered(path, cancel));
    EXPECT_TRUE(cancel.seen);
    EXPECT_EQ(path.GetPath(), LowerAnsi(first));

    DialogAnswer ok{second, true};
    EXPECT_TRUE(BrowseAnswered(path, ok));
    EXPECT_TRUE(ok.seen);
    EXPECT_EQ(path.GetPath(), LowerAnsi(second));
    // The parts follow the chosen file too, without a call to MakePath.
    EXPECT_EQ(path.GetNameExt(TRUE), "qvbrowsesecond.qzd");

    DeleteFileA(first.c_str());
    DeleteFileA(second.c_str());
}

} // namespace
