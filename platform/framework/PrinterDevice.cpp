/*
 * Turns the stored DEVNAMES and DEVMODE blocks into a device context, checking sizes and string
 * offsets before reading. The names are required; a missing or short DEVMODE becomes nullptr, so
 * the driver's defaults apply.
 */
#include "platform/framework/PrinterDevice.h"

#include <commdlg.h>

namespace {

using Locked = GlobalLockScope<const char>;

// The string at a DEVNAMES offset (in characters), or nullptr when it does
// not end inside the block.
const char* NameAt(const Locked& names, WORD offset)
{
    const char* base = names.Get();
    const SIZE_T size = names.Size();
    // An offset inside the DEVNAMES header cannot start a string. Characters are bytes here, so
    // offsets compare directly with the block size.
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
    if (!names.Get() || names.Size() < sizeof(DEVNAMES))
        return nullptr;
    const auto* header = reinterpret_cast<const DEVNAMES*>(names.Get());
    const char* driver = NameAt(names, header->wDriverOffset);
    const char* device = NameAt(names, header->wDeviceOffset);
    if (!driver || !device)
        return nullptr;
    Locked mode(m_devMode.Get());
    const auto* devMode = mode.Get() && mode.Size() >= sizeof(DEVMODEA) ? reinterpret_cast<const DEVMODEA*>(mode.Get()) : nullptr;
    return ::CreateDCA(driver, device, nullptr, devMode);
}
