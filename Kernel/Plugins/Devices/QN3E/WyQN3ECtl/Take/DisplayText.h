#pragma once

// The device shows the patient on its own display but has no fonts: it gets each character as a bitmap.

#include "Platform/Handle.h"
#include "Take/ExamData.h"

namespace omvi::ctl
{

/// The bold system font in the character set of the user's language.
FontHandle CreateDisplayFont();

/// What the device wants to show.
struct DisplayFormat
{
    static constexpr uint16_t kNoBitmapFont = 1;

    uint16_t state = 0;
    uint16_t fontName = 0;
    std::array<uint16_t, 6> colors{}; ///< Red, green and blue of the font, then of the background.
    std::optional<std::vector<uint16_t>> stringIds;

    explicit DisplayFormat(const CQmNetData& answer);

    bool WantsBitmaps() const { return state == kGranted && fontName != kNoBitmapFont; }
};

struct DisplayString
{
    uint16_t id = 0;
    std::string text = ".";
};

/// The four strings of a bitmap request.
std::vector<DisplayString> DisplayStrings(const DisplayFormat& format, const CExamData& exam);

void FillDisplayBitmaps(CQmNetData& request, const DisplayFormat& format, const std::vector<DisplayString>& strings,
                        HFONT font);

} // namespace omvi::ctl
