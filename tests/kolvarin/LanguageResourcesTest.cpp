// The English language library is built from the program's own resource
// script: it must carry the configuration's templates and texts, or the
// session sheet's pages and messages come up empty.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "resources/kolvarin/ConfigKeyToolIds.h"
#include "resources/kolvarin/ConfigModelIds.h"
#include "resources/kolvarin/ConfigPagesIds.h"

namespace {

// Keeps the path up to and including its last separator. Without a separator, npos + 1 wraps to 0
// and the bare file name is returned.
std::string BesideThisProgram(const char* file)
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string text(path, length);
    return text.substr(0, text.find_last_of("\\/") + 1) + file;
}

// One dialog template and one string stand for a whole resource script; the script's name serves
// just to label a failure.
struct ConfigResource {
    const char* script;
    int templateId;
    int stringId;
    const char* text;
};

class KolvarinLanguageResources : public ::testing::TestWithParam<ConfigResource> {};

TEST_P(KolvarinLanguageResources, LibraryCarriesTemplateAndString)
{
    const ConfigResource& c = GetParam();
    // Loading as a data file maps the library for its resources without running its entry point or
    // resolving its imports.
    HMODULE library = LoadLibraryExA(BesideThisProgram("KOLVENG.DLL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(library, nullptr) << GetLastError();
    EXPECT_NE(FindResourceA(library, MAKEINTRESOURCEA(c.templateId), RT_DIALOG), nullptr) << c.script;
    // Cleared first, so a string that is not found compares as empty text and fails against the
    // expected words.
    char text[512] = {};
    LoadStringA(library, c.stringId, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.script;
    FreeLibrary(library);
}

// A script left out of the library fails under its own name, because each of the three is a
// separate case.
INSTANTIATE_TEST_SUITE_P(
    Scripts, KolvarinLanguageResources,
    ::testing::Values(
        ConfigResource{"config_model.rc", IDD_SNA_SIGNON, IDS_CFG_NAME_MISSING, "You must enter a name."},
        ConfigResource{"config_pages.rc", IDD_PROP_TWINAX, IDS_CFG_NODES_NOT_WRITTEN,
                       "Unable to write AS/400 system configuration."},
        ConfigResource{"config_keytool.rc", IDD_PROP_KEY, IDS_TOOL_SEPARATOR, "Separator"}));

// The bitmap is looked up on its own, since the cases above cover just dialogs and strings.
TEST(KolvarinLanguageLibrary, CarriesTheRemoteNodeStrip)
{
    HMODULE library = LoadLibraryExA(BesideThisProgram("KOLVENG.DLL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(library, nullptr) << GetLastError();
    EXPECT_NE(FindResourceA(library, MAKEINTRESOURCEA(IDB_REMOTE_NODES), RT_BITMAP), nullptr);
    FreeLibrary(library);
}

}  // namespace
