#include "Take/DisplayText.h"

#include "Base/ControlLog.h"
#include "Common/Text/TextServerClient.h"
#include "Platform/Com.h"
#include "QmUtil.h"

namespace omvi::ctl
{
namespace
{

constexpr uint16_t kStringCount = 4;
constexpr std::array kColorItems{"FontColorRed",       "FontColorGreen",       "FontColorBlue",
                                 "BackgroundColorRed", "BackgroundColorGreen", "BackgroundColorBlue"};

enum StringId : uint16_t
{
    kFirstName = 1,
    kLastName = 2,
    kBirthDate = 3,
    kPatientId = 4,
    kBlank = 5,
    kToothNo = 7,
};

std::string ShortBirthDate(const CExamData& exam)
{
    char text[32] = {};
    const M4TDATE date = exam.birthDate;
    DateToStrShort(date.year, static_cast<BYTE>(date.month), static_cast<BYTE>(date.day), text, nullptr);
    return text;
}

/// The card id without the "{...}" with which it may start.
std::string PatientId(const CExamData& exam)
{
    const size_t brace = exam.cardId.find('}');
    return brace == std::string::npos ? exam.cardId : exam.cardId.substr(brace + 1);
}

std::string TextFor(uint16_t id, const CExamData& exam)
{
    const auto ifShown = [&](const char* placeholder, const std::string& value) {
        return (exam.patInfoFormat.find(placeholder) != std::string::npos ? value : "") + ".";
    };
    switch (id)
    {
    case kFirstName:
        return ifShown("$FirstName$", exam.firstName);
    case kLastName:
        return ifShown("$LastName$", exam.lastName);
    case kBirthDate:
        return ifShown("$Birthdate_short$", ShortBirthDate(exam));
    case kPatientId:
        return ifShown("$PatientID$", PatientId(exam));
    case kBlank:
        return " ";
    case kToothNo:
        return exam.toothNo + ".";
    default:
        return ".";
    }
}

struct CharBitmap
{
    uint16_t width;
    uint16_t height;
    Bytes pixels; ///< One bit each, set for ink; bottom row first, rows padded to 16 bits.
};

CharBitmap DrawCharacter(std::string_view character, HFONT font, COLORREF background)
{
    const auto length = static_cast<int>(character.size());
    BitmapHandle bitmap; // Outlives the context into which it is selected.
    const MemoryDc context{CreateCompatibleDC(nullptr)};
    SelectObject(context.Get(), font);

    SIZE line{};
    SIZE glyph{};
    GetTextExtentPoint32A(context.Get(), "\xC4y", 2, &line);
    GetTextExtentPoint32A(context.Get(), character.data(), length, &glyph);
    bitmap.Reset(CreateBitmap(glyph.cx, line.cy, 1, 1, nullptr));
    BITMAP shape{};
    if (!SelectObject(context.Get(), bitmap.Get()) || !GetObjectA(bitmap.Get(), sizeof shape, &shape))
        throw std::runtime_error{"no bitmap for the device's display"};

    const RECT area{0, 0, glyph.cx + 1, line.cy + 1};
    SetBkColor(context.Get(), background);
    ExtTextOutA(context.Get(), 0, 0, ETO_OPAQUE, &area, character.data(), length, nullptr);

    const auto rowLength = static_cast<size_t>(shape.bmWidthBytes);
    Bytes bits(rowLength * shape.bmHeight);
    GetBitmapBits(bitmap.Get(), static_cast<LONG>(bits.size()), bits.data());

    CharBitmap drawn{static_cast<uint16_t>(shape.bmWidth), static_cast<uint16_t>(shape.bmHeight), {}};
    for (size_t row = shape.bmHeight; row-- > 0;)
        for (const std::byte byte : std::span{bits}.subspan(row * rowLength, rowLength))
            drawn.pixels.push_back(~byte);
    return drawn;
}

std::vector<CharBitmap> CreateCharBitmaps(const std::string& text, HFONT font, COLORREF background)
{
    std::vector<CharBitmap> bitmaps;
    for (const char* character = text.c_str(); *character; character = CharNextA(character))
        bitmaps.push_back(DrawCharacter({character, CharNextA(character)}, font, background));
    return bitmaps;
}

void FillCharacter(CQmNetData& entry, const CharBitmap& bitmap, const DisplayFormat& format)
{
    entry["biWidth"].SetData(bitmap.width);
    entry["biHeight"].SetData(bitmap.height);
    for (size_t index = 0; index < kColorItems.size(); ++index)
        entry[kColorItems[index]].SetData(format.colors[index]);
    entry["KerningAmount"].SetData(uint16_t{0});
    entry["Reserved"].SetData(uint16_t{0});
    entry["BofDisplayBitmapPixel"].SetData(CQmNetDataItem::SmallBlobValue{bitmap.pixels});
}

} // namespace

FontHandle CreateDisplayFont()
{
    constexpr int kHeight = 15;

    const ComApartment apartment;
    CTextServerClient texts;
    std::string faceName = "SYSTEM";
    int anyHeight = 0;
    const FontHandle systemFont{texts.CreateLanguageFont(faceName, anyHeight)};
    return FontHandle{CreateFontA(kHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, texts.GetCharset(),
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS,
                                  faceName.c_str())};
}

DisplayFormat::DisplayFormat(const CQmNetData& answer)
{
    Read(answer, "State", state);
    Read(answer, "FontName", fontName);
    Require(answer, {"NoOfPixel"});
    for (size_t index = 0; index < kColorItems.size(); ++index)
        Read(answer, kColorItems[index], colors[index]);
    if (std::span<const uint16_t> ids; ReadIfPresent(answer, "StringIDs", ids))
        stringIds.emplace(ids.begin(), ids.end());
}

std::vector<DisplayString> DisplayStrings(const DisplayFormat& format, const CExamData& exam)
{
    WriteControlLog(Level::Information, "PatInfo: %s", exam.patInfoFormat.c_str());
    if (!format.stringIds)
        return {{kFirstName, exam.firstName + "."},
                {kLastName, exam.lastName + "."},
                {kBirthDate, ShortBirthDate(exam)},
                {kPatientId, PatientId(exam) + "."}};

    std::vector<DisplayString> strings(kStringCount);
    for (size_t position = 0; position < std::min(strings.size(), format.stringIds->size()); ++position)
    {
        const uint16_t id = (*format.stringIds)[position];
        strings[position] = {id, TextFor(id, exam)};
        WriteControlLog(Level::Information, "Display Pos %zu Display content %i => %s", position, id,
                        strings[position].text.c_str());
    }
    return strings;
}

void FillDisplayBitmaps(CQmNetData& request, const DisplayFormat& format, const std::vector<DisplayString>& strings,
                        HFONT font)
{
    const COLORREF background = RGB(format.colors[3], format.colors[4], format.colors[5]);
    request["NoOfStrings"].SetData(kStringCount);
    for (size_t position = 0; position < strings.size(); ++position)
    {
        const auto& [id, text] = strings[position];
        const std::string number = std::to_string(position + 1);
        request["StringID" + number].SetData(id);

        // The count is in bytes, so double-byte characters leave entries unfilled.
        auto& entries = request.SetGrp("CharGrp" + number, "NoOfChars" + number, static_cast<uint16_t>(text.size()));
        const std::vector<CharBitmap> bitmaps = CreateCharBitmaps(text, font, background);
        for (size_t index = 0; index < std::min(entries.size(), bitmaps.size()); ++index)
            FillCharacter(entries[index], bitmaps[index], format);
    }
}

} // namespace omvi::ctl
