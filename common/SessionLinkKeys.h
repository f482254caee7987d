// The [Session] keys both kinds of session file carry: the device the
// session uses and its window.
#pragma once
#include "common/ProfileCopy.h"
#include "common/SessionConfig.h"

// The device and window keys of [Session], which printer session files
// carry too: HostLinkName, ServerName, Left, Top, Width, Height, Size and
// Active, each with its missing-key default. path is a full path.
void ReadSessionLinkAndWindow(const char* path, SessionConfig* config);

// ServerName, Active, Size, Left, Top, Width and Height, in the order both
// kinds of session file write them after HostLinkName.
void WriteSessionServerAndWindow(ProfileCopy& file, const SessionConfig& config);
