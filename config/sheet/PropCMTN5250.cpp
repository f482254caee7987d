/*
 * Supplies only a dialog template and a default name to CMethodPage.
 */
#include "config/sheet/PropCMTN5250.h"

#include "resources/kolvarin/ConfigPagesIds.h"

CPropCMTN5250::CPropCMTN5250() : CMethodPage(IDD_PROP_CM_TN5250, "TCP/IP") {}

CPropCMTN5250::~CPropCMTN5250() = default;
