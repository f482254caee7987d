#pragma once
// The viewer's version: in the product's registry entry, the about box and
// the first line of every trace file it starts.
#define QV_VIEWER_VERSION "4.0.4.1"

constexpr char kViewerVersion[] = QV_VIEWER_VERSION;
