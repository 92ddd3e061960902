#include "ImageRecord.h"

namespace omvi
{
namespace
{

/// Calls `visit(part, field, text)` for each text of the record.
void ForEachText(auto& record, auto& texts, auto visit)
{
    visit(ImagePart::kDocumentName, record.DocumentName, texts.documentName);
    visit(ImagePart::kHostComputer, record.HostComputer, texts.hostComputer);
    visit(ImagePart::kTrailerText1, record.TrailerText1, texts.trailerText1);
    visit(ImagePart::kTrailerText2, record.TrailerText2, texts.trailerText2);
    visit(ImagePart::kArtist, record.Artist, texts.artist);
    visit(ImagePart::kMake, record.Make, texts.make);
    visit(ImagePart::kModel, record.Model, texts.model);
    visit(ImagePart::kSoftware, record.Software, texts.software);
    visit(ImagePart::kAutoCorr, record.AutoCorr, texts.autoCorr);
    visit(ImagePart::kXRayParam, record.XRayParam, texts.xRayParam);
    visit(ImagePart::kTakeType, record.ClassicTakeType, texts.takeType);
    visit(ImagePart::kPageName, record.PageName, texts.pageName);
}

} // namespace

ImageTexts TextsOf(const FIO_ImageRecord& record)
{
    ImageTexts texts;
    ForEachText(record, texts, [](uint32_t, std::span<const char> field, std::string& text) {
        text.assign(field.begin(), field.end());
    });
    texts.time = {record.Year, record.Month, record.Day, record.Hour, record.Minute, record.Second};
    texts.trailerValue1 = record.TrailerValue1;
    texts.trailerValue2 = record.TrailerValue2;
    return texts;
}

void SetTexts(FIO_ImageRecord& record, const ImageTexts& texts, uint32_t parts)
{
    ForEachText(record, texts, [parts](uint32_t part, std::span<char> field, const std::string& text) {
        if (parts & part)
            SetFieldText(field, text);
    });
    if (parts & ImagePart::kDateTime)
    {
        record.Year = texts.time.year;
        record.Month = texts.time.month;
        record.Day = texts.time.day;
        record.Hour = texts.time.hour;
        record.Minute = texts.time.minute;
        record.Second = texts.time.second;
    }
    if (parts & ImagePart::kTrailerValue1)
        record.TrailerValue1 = texts.trailerValue1;
    if (parts & ImagePart::kTrailerValue2)
        record.TrailerValue2 = texts.trailerValue2;
}

} // namespace omvi
