#pragma once

#include "Platform/Bytes.h"
#include "Simulators/Phantom/Sensor.h"

namespace omvi::usbsim
{

/// The 64 KiB of a second-generation sensor's flash memory that hex texts can reach.
class QuellarFlash
{
public:
    // Where the three information sections lie.
    static constexpr size_t kIdentityAt = 0x0200;
    static constexpr size_t kUsageAt = 0x7800;
    static constexpr size_t kConfigurationAt = 0x7600;

    /// Erased, but for the sections that the factory wrote for this sensor.
    explicit QuellarFlash(const phantom::Sensor& sensor);

    Bytes Read(size_t address, size_t size) const;
    void Write(size_t address, ByteView bytes);

    /// False, and nothing is written, unless every record is sound and the last is the end record.
    bool WriteHexText(std::string_view text);

    /// The three sections one after the other, as a read returns them.
    Bytes Sections() const;

    /// Keeps the two codes and lets the operating size follow the binning. False when that changed nothing.
    bool Configure(uint8_t triggerCode, uint8_t binningCode);
    bool IsBinned() const;

private:
    Bytes m_bytes = Bytes(0x10000, std::byte{0xFF});
};

} // namespace omvi::usbsim
