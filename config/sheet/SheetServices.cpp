#include "config/sheet/SheetServices.h"

#include "common/EmulatorSettings.h"
#include "common/PathName.h"
#include "display/document/SessionFile.h"
#include "resources/kolvarin/KolvarinIds.h"
#include "platform/framework/DocViewIds.h"

namespace {

SheetServices& Installed()
{
    static SheetServices services;
    return services;
}

}  // namespace

void InstallSheetServices(const SheetServices& services)
{
    Installed() = services;
}

const SheetServices& GetSheetServices()
{
    return Installed();
}

BOOL BrowseFromHomeDir(CPathName& chosen, UINT filterNameId, UINT filterPatternId)
{
    if (Installed().SetCurrentToHomeDir)
        Installed().SetCurrentToHomeDir();
    return chosen.Browse(TRUE, AFX_IDS_OPENFILE, filterNameId, filterPatternId);
}

std::unique_ptr<SessionConfig> ReadChosenSessionFile()
{
    CPathName chosen;
    if (!BrowseFromHomeDir(chosen, IDS_FILTER_DISPLAY, IDS_FILTER_DISPLAY_EXT))
        return nullptr;
    auto config = std::make_unique<SessionConfig>();
    // The reader notes the machine's keyboard in the settings it is given;
    // the program already holds the same values, so a scratch copy does.
    EmulatorSettings scratch{};
    const char* face = Installed().DefaultFontFace ? Installed().DefaultFontFace() : "";
    ReadSessionConfig(chosen.GetPath().c_str(), config.get(), face, &scratch);
    return config;
}
