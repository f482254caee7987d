// The keyboard map as a session record holds it: one entry per key index,
// three host key codes (plain, SHIFT, ALT). The operations on it are the
// display emulator's (display/keyboard/KeyboardMap.h).
#pragma once
#include <cstddef>

#include "common/HostKeyCode.h"

constexpr int KeyIndexCount = 256;

#pragma pack(push, 1)
struct KeyAssignment {
    HostKeyCode Plain;
    HostKeyCode Shift;
    HostKeyCode Alt;
};

struct KeyboardMap {
    KeyAssignment Keys[KeyIndexCount];
};
#pragma pack(pop)
static_assert(sizeof(KeyAssignment) == 6, "three 16-bit codes per key");
static_assert(sizeof(KeyboardMap) == 1536, "256 keys of three codes");
static_assert(offsetof(KeyAssignment, Alt) == 4, "ALT code is the third");
