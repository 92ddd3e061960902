#include "ImageMark.h"

#include "Platform/Text.h"

#include <algorithm>

namespace omvi::util
{
namespace
{

constexpr char kSeparator = '|';
constexpr ptrdiff_t kSeparators = 7;
constexpr size_t kMaxInitialLogo = 8;
constexpr size_t kMaxInitialVersion = 5;

size_t OffsetOf(std::string_view part, std::string_view mark)
{
    return static_cast<size_t>(part.data() - mark.data());
}

} // namespace

bool IsCompleteMark(std::string_view mark)
{
    return std::ranges::count(mark, kSeparator) == kSeparators;
}

std::optional<std::string> CompleteMark(std::string_view mark)
{
    const ptrdiff_t separators = std::ranges::count(mark, kSeparator);
    if (separators < kSeparators - 1)
        return std::nullopt;
    return std::string{mark}.append(separators < kSeparators ? "|0" : "");
}

std::string InitialMark(std::string_view productName, std::string_view shortVersion)
{
    return std::string{productName.substr(0, kMaxInitialLogo)}
        .append("|")
        .append(shortVersion.substr(0, kMaxInitialVersion))
        .append("|.|.|.|.|0|0");
}

std::optional<std::string_view> ReadField(std::string_view mark, MarkField field)
{
    for (int skipped = 0; skipped < static_cast<int>(field); ++skipped)
    {
        const size_t separator = mark.find(kSeparator);
        if (separator == mark.npos)
            return std::nullopt;
        mark.remove_prefix(separator + 1);
    }
    return field == MarkField::Labeled ? mark : mark.substr(0, mark.find(kSeparator));
}

std::string WithField(std::string_view mark, MarkField field, std::string_view value)
{
    const std::string_view old = ReadField(mark, field).value();
    return std::string{mark}.replace(OffsetOf(old, mark), old.size(), value);
}

std::string DisplayMark(std::string_view mark)
{
    if (const auto last = ReadField(mark, MarkField::CompressionFaktor))
        mark = mark.substr(0, OffsetOf(*last, mark) + last->size());
    return ReplaceAll(mark, "|", " ");
}

} // namespace omvi::util
