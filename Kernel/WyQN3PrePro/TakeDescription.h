#pragma once

#include <cstdint>
#include <string_view>

namespace omvi::prepro
{

/// What the XML text in a take's comment block says about the raw image.
struct CTakeDescription
{
    bool acquire_12_bits = true;
    bool calibrate_gain = false;    ///< the driver has applied the gain correction already
    bool calibrate_blemish = false; ///< the driver has corrected the defects already
    int16_t darkFrameOffset = 0;

    /// What the text does not say keeps its default, and so does everything when it is no XML.
    static CTakeDescription Read(std::string_view text);
};

} // namespace omvi::prepro
