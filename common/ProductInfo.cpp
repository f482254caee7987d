/*
 * Fills a ProductInfo from the "Main" section key by key, passing each field's own size and
 * default. The result is TRUE in every case, so a caller cannot tell defaults from values read.
 */
#include "common/ProductInfo.h"

#include "common/ProfileValue.h"

BOOL ReadProductInfo(const char* infPath, ProductInfo* info)
{
    const char* s = "Main";
    ReadProfileText(s, "ProductName", "Quorvin Client", info->ProductName,
                    sizeof(info->ProductName), infPath);
    ReadProfileText(s, "IconName", "Emu", info->IconName, sizeof(info->IconName), infPath);
    // With no value in the file, the major version is "4" and the minor version empty.
    ReadProfileText(s, "VerMinor", "", info->VerMinor, sizeof(info->VerMinor), infPath);
    ReadProfileText(s, "VerMajor", "4", info->VerMajor, sizeof(info->VerMajor), infPath);
    ReadProfileText(s, "Date", "", info->Date, sizeof(info->Date), infPath);
    ReadProfileText(s, "LegalNotice", "Copyright (C) Ostrel Corporation", info->LegalNotice,
                    sizeof(info->LegalNotice), infPath);
    ReadProfileText(s, "Company", "Ostrel Corporation", info->Company, sizeof(info->Company),
                    infPath);
    return TRUE;
}
