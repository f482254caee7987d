// A program that links the session server imports it by ordinal only.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

TEST(SessionServerImports, GantrellIsImportedByOrdinalOnly)
{
    // Reads the import table of the test program itself from memory; the table's addresses are
    // offsets from this base.
    auto base = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    ASSERT_NE(dir.VirtualAddress, 0u);
    auto import = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
    int gantrellImports = 0;
    // A descriptor with a zero Name ends the list.
    for (; import->Name; ++import) {
        std::string name = reinterpret_cast<const char*>(base + import->Name);
        if (lstrcmpiA(name.c_str(), "Gantrell.dll") != 0)
            continue;
        // The loader overwrites FirstThunk with function addresses, so the ordinals are read from
        // OriginalFirstThunk.
        auto thunk = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        for (; thunk->u1.Ordinal; ++thunk) {
            EXPECT_TRUE(IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal)) << "import by name";
            ++gantrellImports;
        }
    }
    // Without this count the test would pass even if no Gantrell import were found.
    EXPECT_GT(gantrellImports, 10);
}
