#pragma once

#include <windows.h>

namespace omvi
{

/// VANTIRO's design-area ActiveX control.
inline constexpr CLSID kDesignAreaClassId{0x6B1F0C52, 0x3D7A, 0x4E19, {0x9A, 0x54, 0x2C, 0x81, 0xD0, 0x77, 0xE3, 0x4B}};

/// Its properties, by dispatch id. Handles travel as 32-bit numbers.
namespace DesignAreaProperty
{
inline constexpr long kBackColour = 1;
inline constexpr long kPicture = 2; ///< The control copies the bitmap.
inline constexpr long kTextColour = 3;
inline constexpr long kAccentColour = 4;
inline constexpr long kText = 5;
inline constexpr long kFont = 6; ///< The control keeps the font.
} // namespace DesignAreaProperty

} // namespace omvi
