/*
 * Supplies only a dialog template and a default name to CMethodPage.
 */
#include "config/sheet/PropCMPCRouter.h"

#include "resources/kolvarin/ConfigPagesIds.h"

CPropCMPCRouter::CPropCMPCRouter() : CMethodPage(IDD_PROP_CM_PC_ROUTER, "PC Router") {}

CPropCMPCRouter::~CPropCMPCRouter() = default;
