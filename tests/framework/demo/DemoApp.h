#pragma once
#include "platform/framework/CWinApp.h"

// The test program's application: one frame, and "/options" on the command
// line opens the options dialog once the frame shows.
class DemoApp : public CWinApp {
public:
    DemoApp() : CWinApp("FrameworkDemo") {}
    BOOL InitInstance() override;
};
