#include "platform/framework/PrinterDevice.h"

#include <commdlg.h>

namespace {

// A block locked for the scope.
class Locked {
public:
    explicit Locked(HGLOBAL block) : m_block(block), m_data(block ? GlobalLock(block) : nullptr) {}
    ~Locked()
    {
        if (m_data)
            GlobalUnlock(m_block);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    const void* Data() const { return m_data; }
    SIZE_T Size() const { return m_block ? GlobalSize(m_block) : 0; }

private:
    HGLOBAL m_block;
    void* m_data;
};

// The string at a DEVNAMES offset (in characters), or nullptr when it does
// not end inside the block.
const char* NameAt(const Locked& names, WORD offset)
{
    const char* base = static_cast<const char*>(names.Data());
    const SIZE_T size = names.Size();
    if (offset < sizeof(DEVNAMES) || offset >= size)
        return nullptr;
    for (SIZE_T i = offset; i < size; ++i)
        if (base[i] == '\0')
            return base + offset;
    return nullptr;
}

}  // namespace

HDC PrinterDevice::OpenDC() const
{
    Locked names(m_devNames.Get());
    if (!names.Data() || names.Size() < sizeof(DEVNAMES))
        return nullptr;
    const auto* header = static_cast<const DEVNAMES*>(names.Data());
    const char* driver = NameAt(names, header->wDriverOffset);
    const char* device = NameAt(names, header->wDeviceOffset);
    if (!driver || !device)
        return nullptr;
    Locked mode(m_devMode.Get());
    const auto* devMode = mode.Size() >= sizeof(DEVMODEA) ? static_cast<const DEVMODEA*>(mode.Data()) : nullptr;
    return ::CreateDCA(driver, device, nullptr, devMode);
}
