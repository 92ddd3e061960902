#pragma once

#include "Platform/Bytes.h"
#include "Simulators/Phantom/Sensor.h"

#include <string>

namespace omvi::phantom
{

/// What the sensor's maker puts into its flash memory. A test may change any of it, also to what makes no sense.
struct FlashCalibration
{
    uint16_t version = 0x0200;
    std::string date = "20240229";
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t binMode = 1;
    std::string serial;
    float minGain = kMinGain;
    float maxGain = kMaxGain;
    uint16_t badPixelValue = 0;
    std::vector<uint8_t> gainBytes; ///< row after row; 0 for a dead pixel
    std::string versionText = "Phantom 1.0";
    std::string xml = "<XMLData><Operator>Phantom</Operator></XMLData>";
};

FlashCalibration FlashCalibrationOf(const Sensor& sensor);

/// The record, the gain bytes and the texts, not yet compressed.
Bytes FlashBody(const FlashCalibration& calibration);

/// The calibration's header, followed by `body` compressed.
Bytes FlashImage(const FlashCalibration& calibration, ByteView body);

Bytes FlashImage(const FlashCalibration& calibration);

/// The calibration image as the sensor and the Ethernet device hand it out.
Bytes FlashImage(const Sensor& sensor);

/// The flash memory as the sensor reads it out: like an image, in numbered rows of 512 words with an end mark. The
/// last row is filled up with zeros.
std::vector<uint16_t> FlashRows(Bytes flash);

} // namespace omvi::phantom
