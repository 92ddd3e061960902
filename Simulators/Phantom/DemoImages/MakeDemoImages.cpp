// Runs on the build machine and writes the demonstration images into the folder that it is given.

#include "Platform/ByteWriter.h"
#include "Simulators/Phantom/Noise.h"
#include "Simulators/Phantom/Radiograph.h"

#include <filesystem>
#include <fstream>
#include <iostream>

using namespace omvi;
using namespace omvi::phantom;

namespace
{

struct DemoImage
{
    const char* path;
    int width;
    int height;
};

constexpr DemoImage kImages[] = {
    {"Images/OMVI Rozo 1.tif", 1200, 800},
    {"Images/OMVI Rozo 4.tif", 1500, 1000},
    {"QN3Demo.tif", 1500, 1000},
};

constexpr uint32_t kSceneWidthCentimetres = 3;
constexpr uint32_t kTrailerSize = 384;

/// As on film: the metal white, the air black, and a little grain.
std::vector<uint8_t> Develop(const Frame& scene)
{
    const auto [metal, air] = std::ranges::minmax(scene.pixels);
    std::vector<uint8_t> pixels;
    for (int y = 0; y < scene.height; ++y)
        for (int x = 0; x < scene.width; ++x)
        {
            const double absorbed = static_cast<double>(air - scene.At(x, y)) / (air - metal);
            const double grey = 6 + 246 * (0.25 * absorbed + 0.75 * absorbed * absorbed) + 1.2 * Normal(x, y, 0);
            pixels.push_back(static_cast<uint8_t>(std::clamp(grey, 1.0, 255.0)));
        }
    return pixels;
}

/// The texts that TIFF has no place for. The flags say "calibrated", so that a demonstration raises no warning.
void WriteTrailer(ByteWriter& file)
{
    file.WriteText("KTF100", 41);
    file.WriteText("V,1 N,11,11 X,0x0016 ", 96);
    file.WriteText("C,00000000 ", 196);
    file.WriteText("  XI", 49);
    file.WriteText("\r\n", 2);
}

Bytes EncodeTiff(const DemoImage& image, const std::vector<uint8_t>& pixels)
{
    constexpr uint16_t kText = 2, kShort = 3, kLong = 4, kRational = 5;
    constexpr char kModel[] = "OMVI Rozo";
    constexpr char kComment[] = "Demonstration image";
    constexpr uint32_t kResolutionAt = 8;
    constexpr uint32_t kModelAt = kResolutionAt + 8;
    constexpr uint32_t kCommentAt = kModelAt + sizeof kModel;
    constexpr uint32_t kPixelsAt = kCommentAt + sizeof kComment + kTrailerSize;
    const auto width = static_cast<uint32_t>(image.width);
    const auto height = static_cast<uint32_t>(image.height);

    const struct
    {
        uint16_t tag;
        uint16_t type;
        uint32_t count;
        uint32_t value;
    } entries[] = {
        {256, kLong, 1, width},
        {257, kLong, 1, height},
        {258, kShort, 1, 8}, // bits per sample
        {262, kShort, 1, 1}, // 0 is black
        {270, kText, sizeof kComment, kCommentAt},
        {272, kText, sizeof kModel, kModelAt},
        {273, kLong, 1, kPixelsAt},
        {278, kLong, 1, height}, // rows per strip
        {279, kLong, 1, width * height},
        {282, kRational, 1, kResolutionAt},
        {283, kRational, 1, kResolutionAt},
        {296, kShort, 1, 3}, // per centimetre
    };

    ByteWriter file;
    file.WriteText("II*", 4);
    file.Write<uint32_t>(kPixelsAt + width * height);
    file.Write<uint32_t>(width);
    file.Write<uint32_t>(kSceneWidthCentimetres);
    file.WriteBytes(AsBytes(kModel));
    file.WriteBytes(AsBytes(kComment));
    WriteTrailer(file);
    file.WriteArray<uint8_t>(pixels);
    file.Write<uint16_t>(std::size(entries));
    for (const auto& entry : entries)
    {
        file.Write<uint16_t>(entry.tag);
        file.Write<uint16_t>(entry.type);
        file.Write<uint32_t>(entry.count);
        file.Write<uint32_t>(entry.value);
    }
    file.Write<uint32_t>(0); // no further directory
    return file.Take();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: MakeDemoImages FOLDER\n";
        return 2;
    }
    for (const DemoImage& image : kImages)
    {
        const std::filesystem::path path = std::filesystem::path{argv[1]} / image.path;
        std::filesystem::create_directories(path.parent_path());
        const Bytes content = EncodeTiff(image, Develop(Radiograph(image.width, image.height)));
        std::ofstream file{path, std::ios::binary};
        if (!(file << AsText(content) << std::flush))
        {
            std::cerr << "cannot write " << path << '\n';
            return 1;
        }
    }
}
