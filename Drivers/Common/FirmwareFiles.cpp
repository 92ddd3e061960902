#include "Drivers/Common/FirmwareFiles.h"

#include "Drivers/Common/FirmwareImage.h"
#include "Platform/File.h"
#include "Platform/Module.h"

#include <algorithm>

namespace omvi
{

std::optional<Bytes> ReadFirmwareFile(const std::string& path, size_t limit)
try
{
    File file{path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING};
    Bytes content(static_cast<size_t>(std::min<uint64_t>(file.Size(), limit)));
    content.resize(file.Read(content));
    return content;
}
catch (const std::exception&)
{
    return std::nullopt;
}

uint16_t ReadImageFileVersion(const std::string& path)
{
    const auto header = ParseFirmwareImageHeader(ReadFirmwareFile(path, FirmwareImageHeader::kSize).value_or(Bytes{}));
    return header.hasMagic ? header.version : 0;
}

ByteView EmbeddedFirmware(uint16_t id)
{
    return LoadResourceBytes(ThisModule(), "FMWFILE", MAKEINTRESOURCEA(id));
}

bool DeleteFileIfPresent(const std::string& path)
{
    return !FileExists(path) || (SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL) && DeleteFileA(path.c_str()));
}

} // namespace omvi
