// Connection-method driver kinds, told by the driver's DLL file name. Shared
// by the lookups and by the session server, so both count slots alike.
#pragma once

#include <cstring>

enum DriverKind {
    kDriverUnknown = 0,
    kDriverVondraTwinax = 1,   // the maker's twinax adapter
    kDriverIbmTwinax = 2,
    kDriverTn5250 = 3,
    kDriverAppc = 4,
    kDriverAppcRouter = 5,
};

enum DriverFamily { kFamilyNone = 0, kFamilyTwinax = 1, kFamilyTn5250 = 2, kFamilyAppc = 3 };

// Exact comparison, case included, in the order the names are tried.
inline int DriverKindOfDllName(const char* dllName)
{
    static const struct { const char* name; int kind; } kNames[] = {
        {"TWINDEV.DLL", kDriverVondraTwinax}, {"VONDRA.DLL", kDriverVondraTwinax},
        {"IBMORVEL.DLL", kDriverIbmTwinax},   {"KRN5250T.DLL", kDriverTn5250},
        {"KRN5250.DLL", kDriverAppc},         {"KRN5250L.DLL", kDriverAppcRouter},
        {"NULLDEV.DLL", kDriverVondraTwinax},
    };
    if (!dllName)
        return kDriverUnknown;
    for (const auto& n : kNames)
        if (std::strcmp(dllName, n.name) == 0)
            return n.kind;
    return kDriverUnknown;
}

inline int FamilyOfKind(int kind)
{
    switch (kind) {
    case kDriverVondraTwinax:
    case kDriverIbmTwinax: return kFamilyTwinax;
    case kDriverTn5250: return kFamilyTn5250;
    case kDriverAppc:
    case kDriverAppcRouter: return kFamilyAppc;
    default: return kFamilyNone;
    }
}

inline bool IsTwinaxKind(int kind)
{
    return FamilyOfKind(kind) == kFamilyTwinax;
}

// Card slots of a kind: the bound of every slot loop.
inline int CardsPerType(int kind)
{
    switch (kind) {
    case kDriverVondraTwinax: return 8;
    case kDriverIbmTwinax: return 3;
    case kDriverTn5250:
    case kDriverAppc:
    case kDriverAppcRouter: return 1;
    default: return 0;
    }
}
