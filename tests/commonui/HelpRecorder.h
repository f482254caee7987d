// Stands in for WinHelp while a test runs: records each request with the
// pairs it was given, up to and including the zero pair that ends them.
#pragma once

#include "common/ContextHelp.h"

#include <string>
#include <vector>

struct HelpRequest {
    HWND window;
    std::string file;
    UINT command;
    std::vector<DWORD> pairs; // control id, help id, ..., 0, 0
};

class HelpRecorder {
public:
    HelpRecorder()
    {
        Requests().clear();
        SetWinHelpCall(&Record);
    }
    ~HelpRecorder() { SetWinHelpCall(nullptr); }

    static std::vector<HelpRequest>& Requests()
    {
        static std::vector<HelpRequest> requests;
        return requests;
    }

private:
    static BOOL Record(HWND window, const char* file, UINT command, ULONG_PTR data)
    {
        HelpRequest request{window, file ? file : "", command, {}};
        const auto* ids = reinterpret_cast<const DWORD*>(data);
        for (int i = 0; ids && i < 2 * 60; i += 2) {
            request.pairs.push_back(ids[i]);
            request.pairs.push_back(ids[i + 1]);
            if (ids[i] == 0)
                break;
        }
        Requests().push_back(request);
        return TRUE;
    }
};

// Sets DisplayHelpIDs in kolvarin.ini for the scope and removes it after.
class DisplayHelpIdsSetting {
public:
    explicit DisplayHelpIdsSetting(const char* value)
    {
        WritePrivateProfileStringA("Main", "DisplayHelpIDs", value, "kolvarin.ini");
    }
    ~DisplayHelpIdsSetting() { WritePrivateProfileStringA("Main", "DisplayHelpIDs", nullptr, "kolvarin.ini"); }
};
