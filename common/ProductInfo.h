// The product information that every program reads from the .inf file
// beside it (section "Main"): captions of message boxes and the about box.
#pragma once

#include <windows.h>

struct ProductInfo
{
    char ProductName[72];
    char IconName[12];
    char VerMinor[6];
    char VerMajor[6];
    char Date[24];
    char LegalNotice[60];
    char Company[48];
};

// Reads every field, each with its default when the file or key is missing.
BOOL ReadProductInfo(const char* infPath, ProductInfo* info);
