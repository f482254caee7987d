/*
 * Builds the record of a new display session by zeroing it and then setting the fields that start
 * otherwise, while colours, key map and toolbar come from their own loaders and a null font face
 * becomes an empty one.
 */
#include "display/document/SessionDefaults.h"

#include <cstring>

#include "common/ProfileValues.h"
#include "display/keyboard/KeyboardMap.h"

SessionConfig DefaultSessionConfig(const char* fontFace)
{
    SessionConfig config;
    std::memset(&config, 0, sizeof config);
    config.Active = 1;
    LoadDefaultColors(config.Colors, 0);
    config.VRX = 1;
    config.Autosize = 1;
    config.FontHeight = -13;
    CopyToField(config.FontTypeFace, fontFace ? fontFace : "");
    config.Blinking = 1;
    config.Block = 1;
    config.ShowHotSpots = 1;
    config.CmdSpots = 1;
    config.MenuSpots = 1;
    config.FlashingCaption = 1;
    config.AudiableBEEP = 1;
    config.PasteEOLKey = HostKey::FieldExit;
    LoadDefaultKeyboardMap(&config.KeyboardMap);
    LoadDefaultToolbar(config.CustomToolBar);
    return config;
}
