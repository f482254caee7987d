// A new display session's record.
#pragma once
#include "common/SessionConfig.h"

// fontFace is the face of the emulator font installed at start-up (may be
// empty).
SessionConfig DefaultSessionConfig(const char* fontFace);
