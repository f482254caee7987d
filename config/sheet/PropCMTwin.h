// "Vondra Adapter": a card of the maker's twinax adapter with its IRQ and
// I/O port.
#pragma once

#include "config/sheet/TwinaxMethodPage.h"

class CPropCMTwin : public CTwinaxMethodPage {
public:
    CPropCMTwin();
    ~CPropCMTwin() override;

    int m_Port = 0;

protected:
    void InitNewKind() override;
    void ReadStoredKind(int slot) override;
    void FillKind() override;
    void ReadAdapter(int slot) override;
    int StoredIo() const override { return m_Port; }
    BOOL WriteAdapter() override;
};
