// From the raw file that the device control leaves to each of the three places where a finished image can go.

#include "Common/Dib/tests/TestImages.h"
#include "Common/Plugin/Preprocessing.h"
#include "Platform/ByteWriter.h"
#include "Platform/File.h"
#include "Platform/Text.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Simulators/Phantom/Radiograph.h"
#include "Simulators/Phantom/SensorFile.h"
#include "Tests/Support/Picture.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"
#include "WyImaging.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using namespace phantom;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Pair;

// A sensor of type 5, read out with 2 x 2 pixels as one.
constexpr int kWidth = kFullWidth / 2;
constexpr int kHeight = kFullHeight / 2;

/// Only the right way round does a finished image match its scene's negative this well.
constexpr double kNegative = -0.9;

Bytes RawFileOf(const Frame& frame)
{
    constexpr uint16_t kCommentLength = 256;
    ByteWriter file;
    file.WriteText("IM", 2);
    for (const int word : {int{kCommentLength}, frame.width, frame.height, 0, 0, 2})
        file.Write<uint16_t>(static_cast<uint16_t>(word));
    file.WriteZeros(50 + kCommentLength);
    file.WriteArray<uint16_t>(frame.pixels);
    return file.Take();
}

/// As the host shows it: top row first, and in 8 bits.
Frame Shown(const host::Image& image)
{
    Frame frame = Flat(image.width, image.height, 0);
    const size_t pixelSize = image.bitCount / 8;
    for (size_t i = 0; i < frame.pixels.size(); ++i)
        frame.pixels[i] = std::to_integer<uint8_t>(image.pixels.at((i + 1) * pixelSize - 1));
    return Flipped(frame);
}

/// The same of a file, as ImageMagick shows it.
Frame Shown(const std::string& path, int width, int height)
{
    const std::string rgb = RgbOfFile(path);
    Frame frame = Flat(width, height, 0);
    EXPECT_EQ(rgb.size(), 3 * frame.pixels.size());
    for (size_t i = 0; i < frame.pixels.size(); ++i)
        frame.pixels[i] = static_cast<uint8_t>(rgb.at(3 * i));
    return frame;
}

class ImageRoad : public testing::TestWithParam<int>
{
protected:
    ImageRoad()
    {
        const Sensor sensor = MakeSensor(kWidth, kHeight);
        WriteWholeFile(m_folder + "sensor.kgf", SensorFile(sensor));
        WriteWholeFile(m_folder + "raw.img", RawFileOf(WithBorderColumns(Turned(Expose(sensor, m_scene), 3))));
        WriteTextFile(m_folder + "QN3.ini", "[QN3]\nSAVEFLAGS=0\n");
    }

    /// What a plug-in does with a raw file. The take is gone before the image goes anywhere.
    CWyImage Develop(const std::string& region)
    {
        CWyImage raw;
        EXPECT_EQ(CWyFileIMG::Load((m_folder + "raw.img").c_str(), raw), S_OK);
        const PreprocessingJob job{.settingsFile = m_folder + "QN3.ini",
                                   .region = region,
                                   .description = "<IMAGEDESCRIPTION><IMAGE/></IMAGEDESCRIPTION>",
                                   .sensorType = 5,
                                   .hardwareBinning = 2,
                                   .serialNumber = "05000123",
                                   .sensorFile = m_folder + "sensor.kgf",
                                   .bitDepth = GetParam(),
                                   .pixels = reinterpret_cast<WORD*>(raw.GetPixelMap()),
                                   .width = static_cast<int>(raw.GetWidth()),
                                   .height = static_cast<int>(raw.GetHeight()),
                                   .regionOfInterest = RECT{1, 0, 1 + kHeight, kWidth}};
        OwnedTake take;
        EXPECT_EQ(Preprocess(job, take), PreprocessingOutcome::Done);
        CWyImage image;
        EXPECT_EQ(image.ConvertFromTake(&take), S_OK);
        return image;
    }

    static void ExpectToLoadBack(const std::string& path, const CWyImage& image)
    {
        CWyImage loaded;
        ASSERT_EQ(CWyFileTIFF::Load(path, loaded), S_OK);
        EXPECT_TRUE(loaded == image);
        EXPECT_EQ(loaded.GetClassicTakeType(), image.GetClassicTakeType());
        EXPECT_EQ(loaded.GetAutoCorr(), image.GetAutoCorr());
        EXPECT_EQ(loaded.GetXRayParam(), "C,05000123 ");
        EXPECT_EQ(loaded.GetHW(), "OMVI Rozo");
        EXPECT_EQ(loaded.GetXPelsPerMeter(), 33333);
        EXPECT_EQ(AsText(AsBytes(std::span{&loaded.GetDt(), 1})), AsText(AsBytes(std::span{&image.GetDt(), 1})));
    }

    const std::string m_folder = ScratchFolder();
    const Frame m_scene = Radiograph(kWidth, kHeight);
    host::SimulatedHost m_host;
};

TEST_P(ImageRoad, EndsInANewWindowOfTheExam)
{
    const CWyImage image = Develop("36");
    ASSERT_EQ(CWyImagePM::CreateImage(image, FALSE, nullptr, nullptr, nullptr), S_OK);

    EXPECT_THAT(m_host.Calls("Exam.CreateImageWindow"), ElementsAre(ElementsAre("0", "0", "900", "600", "none")));
    const host::Image placed = m_host.Images().at(0);
    EXPECT_EQ(placed.bitCount, GetParam());
    EXPECT_TRUE(AsText(placed.pixels) == AsText(image.Pixels()));
    EXPECT_THAT(placed.properties, IsSupersetOf({Pair("Region", "36"), Pair("Kind", "XI"),
                                                 Pair("Hardware", "OMVI Rozo"), Pair("XRayParam", "C,05000123 "),
                                                 Pair("XPelsPerMeter", "33333"), Pair("YPelsPerMeter", "33333")}));
    EXPECT_THAT(placed.properties.at("AutoCorr"), EndsWith(" X,0x0016 "));

    const Frame shown = Shown(placed);
    EXPECT_LT(Correlation(shown, Flipped(Turned(m_scene, 2))), kNegative);
    const std::vector<uint8_t> grey(shown.pixels.begin(), shown.pixels.end());
    SaveGreyPicture(OutputFolder() + Format("exam%d.png", GetParam()), shown.width, shown.height, AsBytes(grey));
}

TEST_P(ImageRoad, EndsInTheWindowThatWaitsForIt)
{
    m_host.With([](host::HostState& state) {
        state.windows = {{.kind = "XI"}, {.area{10, 10, 310, 310}, .kind = "XI"}};
        state.selectedWindow = 1;
    });
    ASSERT_EQ(CWyImagePM::CreateImage(Develop("46"), TRUE, nullptr, nullptr, nullptr), S_OK);

    EXPECT_THAT(m_host.Calls("Exam.CreateImageWindow"), IsEmpty());
    const host::ImageWindow window = m_host.With([](host::HostState& state) { return state.windows.at(1); });
    ASSERT_TRUE(window.image);
    EXPECT_EQ(window.zoom, 4);
    EXPECT_LT(Correlation(Shown(*window.image), Flipped(m_scene)), kNegative);
}

TEST_P(ImageRoad, EndsInAnOemFileThatOthersShowAsTheHostWould)
{
    CWyImage image = Develop("46");
    const std::string path = m_folder + "oem.tif";
    ASSERT_EQ(CWyImageOEM::TransferImageToFile(image, "page", path), S_OK);

    ExpectToLoadBack(path, image);
    EXPECT_LT(Correlation(Shown(path, kWidth, kHeight), Flipped(m_scene)), kNegative);
}

TEST_P(ImageRoad, EndsInTheConstancyWindow)
{
    CWyImage image = Develop("C ");
    ASSERT_EQ(CWyImageQmConst::TransferToQmConst(image, "page", ""), S_OK);

    const auto commands = [&] { return m_host.With([](host::HostState& state) { return state.constancyCommands; }); };
    WaitUntil("the command", [&] { return !commands().empty(); });
    const host::ConstancyCommand command = commands().front();
    EXPECT_EQ(command.id, 2634);
    ExpectToLoadBack(command.path, image);
    EXPECT_LT(Correlation(Shown(command.path, kHeight, kWidth), Flipped(Turned(Flipped(m_scene), 3))), kNegative);
}

INSTANTIATE_TEST_SUITE_P(Bits, ImageRoad, testing::Values(8, 16), testing::PrintToStringParamName());

} // namespace
} // namespace omvi
