#pragma once
#include <windows.h>

// The product's local user group: the members may start the drivers when
// the driver security says so.
#define QV_LOCAL_GROUP_NAME "Quorvin Series User"
#define QV_LOCAL_GROUP_COMMENT "QX/95 User Accounts"

// Creates a local group on this computer; an existing group is success.
BOOL CreateLocalGroup(const char* name, const char* comment);
