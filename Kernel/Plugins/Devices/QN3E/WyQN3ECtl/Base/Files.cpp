#include "Base/Files.h"

#include "Platform/File.h"
#include "Platform/Text.h"
#include "Platform/Win32Error.h"

namespace omvi::ctl
{

std::string PathIn(const std::string& folder, const std::string& name)
{
    return folder + (folder.ends_with('\\') ? "" : "\\") + name;
}

void MakeFolder(const std::string& folder)
{
    CreateDirectoryA(folder.c_str(), nullptr);
}

bool IsDeviceName(std::string_view fileName)
{
    const std::string stem = ToUpper(TrimRight(fileName.substr(0, fileName.find('.'))));
    constexpr std::string_view kPortNumbers = "123456789\xB9\xB2\xB3"; // Superscripts count too.
    const bool isPort = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
                        kPortNumbers.find(stem.back()) != std::string_view::npos;
    return isPort || stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL";
}

bool TryWriteFile(const std::string& path, std::initializer_list<ByteView> pieces)
try
{
    File file = File::Create(path);
    for (const ByteView piece : pieces)
        file.Write(piece);
    file.Close();
    return true;
}
catch (const Win32Error&)
{
    return false;
}

std::optional<Bytes> TryReadFile(const std::string& path)
try
{
    return ReadWholeFile(path);
}
catch (const std::exception&)
{
    return std::nullopt;
}

std::optional<Bytes> TryReadFilePart(const std::string& path, uint32_t offset, uint32_t length)
try
{
    File file = File::Open(path);
    file.Seek(offset);
    Bytes part(length);
    part.resize(file.Read(part));
    return part;
}
catch (const Win32Error&)
{
    return std::nullopt;
}

} // namespace omvi::ctl
