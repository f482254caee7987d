#pragma once
// What the process tests and the framework's test program say to each other
// through WM_COPYDATA (dwData is the kind). Replies go back to the window
// handle the request came with, as one kind-1 packet of "key=value\n" lines.
#define DEMO_WINDOW_CLASS "QvFrameworkDemo:WClass"

enum DemoRequest {
    kDemoQuery = 1,       // reply: the program's state
    kDemoSetOptions = 2,  // data: name \n count \n enabled \n mode \n color
    kDemoMenuState = 3,   // data: a command id in decimal; the popup holding it is
                          // updated as when it opens; reply: "state=<GetMenuState flags>"
    kDemoThrow = 4,       // a handler that fails with a file exception
};
