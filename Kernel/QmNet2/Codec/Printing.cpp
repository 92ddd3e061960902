#include "Platform/Text.h"
#include "QmNetData.h"

#include <algorithm>

namespace omvi
{
namespace
{

using enum CQmNetDataItem::QmnetDataType;

constexpr size_t kLabelWidth = 40;
constexpr size_t kMaxShownBytes = 262144;

std::string NextLine()
{
    return "\r\n" + std::string(kLabelWidth, ' ');
}

template <class Range, class Show>
std::string Join(const Range& elements, Show show, std::string_view separator = {})
{
    std::string text;
    for (auto element = std::begin(elements); element != std::end(elements); ++element)
        text.append(element == std::begin(elements) ? std::string_view{} : separator).append(show(*element));
    return text;
}

std::string Characters(ByteView bytes)
{
    std::string text{AsText(bytes)};
    std::ranges::replace_if(
        text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '.');
    return text;
}

std::string WordText(uint16_t word)
{
    return Format("%8d (0x%04X)", word, word);
}

std::string IdText(const CQmNetDataItem::SessionId& id)
{
    return Join(id, [](uint16_t word) { return Format("%8d ", word); }) + NextLine() +
           Join(id, [](uint16_t word) { return Format("0x%04X ", word); }) + NextLine() + Characters(AsBytes(id));
}

std::string BlobText(ByteView bytes)
{
    const ByteView shown = bytes.first(std::min(bytes.size(), kMaxShownBytes));
    const auto limitNote = [&](const char* unit) {
        return shown.size() < bytes.size() ? Format("<...> (begrenzt auf %zu %s)", kMaxShownBytes, unit) : "";
    };
    return Characters(shown) + limitNote("Zeichen") + NextLine() +
           Join(shown, [](std::byte byte) { return Format("0x%02X ", std::to_integer<int>(byte)); }) +
           limitNote("Bytes");
}

std::string WordsText(const std::vector<uint16_t>& words)
{
    return Format("%8zu\r\n", words.size()) + Join(words, [](uint16_t word) { return WordText(word) + "\r\n"; });
}

std::string DWordsText(const std::vector<uint32_t>& values)
{
    return Format("%8zu\r\n", values.size()) +
           Join(values, [](uint32_t value) { return Format("%11d (0x%08X)\r\n", static_cast<int32_t>(value), value); });
}

std::string ArrayText(const std::vector<uint8_t>& bytes)
{
    const auto decimal = [](uint8_t byte) { return Format("%d", byte); };
    const auto hexadecimal = [](uint8_t byte) { return Format("0x%02x", byte); };
    return "[" + Join(bytes, decimal, ",") + "]" + NextLine() + "[" + Join(bytes, hexadecimal, ",") + "]" + NextLine() +
           "[" + Characters(AsBytes(bytes)) + "]";
}

std::string DateText(M4TDATE date)
{
    return Format("%02d.%02d.%02d", date.day, date.month, date.year);
}

std::string TimeText(M4TTIME time)
{
    return Format("%02d:%02d:%02d", time.hour, time.minute, time.second);
}

std::string ValueText(const CQmNetDataItem& item)
{
    switch (item.GetTypeCode())
    {
    case Word:
        return WordText(item.GetDataWord());
    case DWord:
        return Format("%8d (0x%08X)\n", item.GetDataSDWord(), item.GetDataDWord());
    case Id:
        return IdText(item.GetDataID());
    case String:
    case ByteString:
        return item.GetDataString();
    case Date:
        return DateText(item.GetDataDate());
    case Time:
        return TimeText(item.GetDataTime());
    case Blob:
    case SmallBlob:
        return BlobText(item.GetRawData());
    case BlobWord:
        return WordsText(item.GetDataBlobWord());
    case SmallBlobWord:
        return WordsText(item.GetDataSmallBlobWord());
    case SmallBlobDWord:
        return DWordsText(item.GetDataSmallBlobDWord());
    case ByteArray:
        return ArrayText(item.GetDataByteArray());
    case Group:
        return "\r\n" + Join(item.GetGrpData(), [](const CQmNetData& instance) { return instance.ToString(); });
    default:
        return {};
    }
}

} // namespace

std::string CQmNetDataItem::ToString() const
{
    std::string label = m_name.empty() ? "" : "(" + m_name + ") ";
    label.resize(std::max(label.size(), kLabelWidth), ' ');
    return label + ValueText(*this);
}

std::string CQmNetData::ToString() const
{
    if (m_raw)
        return Join(rawPayload, [](std::byte byte) { return Format("%02X", std::to_integer<int>(byte)); });
    return Join(m_items, [](const auto& item) { return item->ToString() + "\r\n"; });
}

} // namespace omvi
