#include "Platform/VersionInfo.h"

#include "Platform/ByteReader.h"
#include "Platform/Text.h"

#include <windows.h>

namespace omvi
{
namespace
{

VersionInfo::Numbers ReadNumbers(ByteView fixedInfo, size_t offset)
{
    ByteReader reader{fixedInfo};
    reader.Seek(offset);
    const std::vector<uint16_t> words = reader.ReadArray<uint16_t>(4);
    return {words[1], words[0], words[3], words[2]};
}

} // namespace

std::optional<VersionInfo> VersionInfo::Read(const std::string& path)
{
    VersionInfo info;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
    info.m_block.resize(size);
    if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, info.m_block.data()) ||
        info.Query("\\").size() < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    return info;
}

VersionInfo::Numbers VersionInfo::FileVersion() const
{
    return ReadNumbers(Query("\\"), offsetof(VS_FIXEDFILEINFO, dwFileVersionMS));
}

VersionInfo::Numbers VersionInfo::ProductVersion() const
{
    return ReadNumbers(Query("\\"), offsetof(VS_FIXEDFILEINFO, dwProductVersionMS));
}

std::vector<VersionInfo::Translation> VersionInfo::Translations() const
{
    std::vector<Translation> translations;
    for (ByteReader reader{Query("\\VarFileInfo\\Translation")}; reader.Remaining() >= sizeof(Translation);)
        translations.push_back({reader.Read<uint16_t>(), reader.Read<uint16_t>()});
    return translations;
}

std::optional<std::string> VersionInfo::Text(Translation translation, const std::string& name) const
{
    const ByteView text =
        Query(Format("\\StringFileInfo\\%04x%04x\\%s", translation.language, translation.codePage, name.c_str()));
    if (!text.data())
        return std::nullopt;
    return std::string{FieldText(AsText(text))};
}

ByteView VersionInfo::Query(const std::string& path) const
{
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueA(m_block.data(), path.c_str(), &value, &size))
        return {};
    return {static_cast<const std::byte*>(value), size};
}

} // namespace omvi
