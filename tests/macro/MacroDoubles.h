// A recording double of the key path as the macro player sees it: a queue of
// limited room that a pump drains, indicators, and the messages shown.
#pragma once
#include <windows.h>
#include <string>
#include <utility>
#include <vector>
#include "display/macro/MacroPlayer.h"

class RecordingKeyHost : public MacroKeyHost {
public:
    bool HasSession() const override { return session; }
    std::uint8_t Indicators() override { return indicators; }
    int AidWait() const override { return aidWait; }
    bool TransferBusy() override { return transferBusy; }
    int SendHostKey(UINT code) override
    {
        ++calls;
        if (code == 0 || code > 0x1148)
            return 1;
        if (room == 0)
            return 3;
        --room;
        keys.push_back(code);
        return 0;
    }
    void PumpKeys() override { ++pumps; }
    void ShowMacroMessage(UINT messageId, int line) override { messages.emplace_back(messageId, line); }
    void ReportOpenFailure(const std::string& path) override { openFailures.push_back(path); }
    bool ChooseMacroToPlay(std::string& path) override
    {
        if (chosen.empty())
            return false;
        path = chosen;
        return true;
    }

    // The typed text of the keys below 0x100.
    std::string Typed() const
    {
        std::string text;
        for (UINT k : keys)
            if (k < 0x100)
                text += static_cast<char>(k);
        return text;
    }

    bool session = true;
    std::uint8_t indicators = 0;
    int aidWait = 0;
    bool transferBusy = false;
    int room = 1000;
    int calls = 0;
    int pumps = 0;
    std::vector<UINT> keys;
    std::vector<std::pair<UINT, int>> messages;
    std::vector<std::string> openFailures;
    std::string chosen;
};
