#include "Platform/File.h"
#include "Platform/Text.h"
#include "Tests/Support/Picture.h"

#include "PreProFixture.h"

namespace omvi
{
namespace
{

using namespace phantom;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

using Take = PreProFixture;

int LargestDifference(const Frame& a, const Frame& b)
{
    EXPECT_EQ(std::pair(a.width, a.height), std::pair(b.width, b.height));
    int largest = 0;
    for (size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i)
        largest = std::max(largest, std::abs(a.pixels[i] - b.pixels[i]));
    return largest;
}

/// The steepest step between two pixels of a row.
int SharpestEdge(const Frame& frame, int y, int left, int right)
{
    int sharpest = 0;
    for (int x = left; x < right; ++x)
        sharpest = std::max(sharpest, std::abs(frame.At(x + 1, y) - frame.At(x, y)));
    return sharpest;
}

uint32_t Fingerprint(const Frame& frame)
{
    uint32_t hash = frame.width;
    for (const uint16_t pixel : frame.pixels)
        hash = hash * 16777619 + pixel;
    return hash;
}

TEST_F(Take, AFullSizePhantomComesOutAsFromAFlawlessSensor)
{
    const Sensor sensor = MakeSensor();
    const Frame scene = Radiograph(kFullWidth, kFullHeight);
    const Frame readOut = WithBorderColumns(Turned(Expose(sensor, scene), 3));
    for (const int bitDepth : {8, 16})
    {
        const int greyLevel = bitDepth == 8 ? 1 : 257;
        DeleteFileA(sensorFile.c_str());
        const Frame flawless = Process(scene, {.sensorType = 5, .bitDepth = bitDepth}).picture;
        Calibrate(sensor);
        const Outcome outcome = Process(
            readOut, {.sensorType = 5, .serial = sensor.serial, .bitDepth = bitDepth, .roi = RECT{1, 0, 1337, 2000}});
        const Frame& picture = outcome.picture;

        ASSERT_EQ(outcome.code, 0);
        EXPECT_THAT(outcome.AutoCorr(), StartsWith("V,1 N,11,11 K,2,1,1,12,"));
        EXPECT_EQ(outcome.Flags(), "X,0x0016 ");
        EXPECT_STREQ(outcome.take.XRayParam, "C,05000123 ");
        EXPECT_EQ(outcome.header.biXPelsPerMeter, 66666);
        EXPECT_LT(Correlation(picture, scene), -0.9);
        EXPECT_LE(LargestDifference(picture, flawless), 12 * greyLevel);
        EXPECT_GT(SharpestEdge(picture, 230, 650, 800), 25 * greyLevel) << "at the filling";
        EXPECT_LE(SharpestEdge(picture, 400, 1400, 1450), 2 * greyLevel) << "in the dentine";
        for (const auto& [x, y] : {std::pair{0, 0}, {0, 1335}, {311, 1335}, {0, 1024}, {155, 1179}})
            EXPECT_EQ(picture.At(x, y), 0) << "masked";
        for (const auto& [x, y] : {std::pair{312, 1335}, {0, 1023}, {156, 1179}, {1999, 1335}})
            EXPECT_GT(picture.At(x, y), 20 * greyLevel) << "not masked";

        const std::vector<uint8_t> bytes(picture.pixels.begin(), picture.pixels.end());
        SaveGreyPicture(OutputFolder() + Format("phantom%d.png", bitDepth), picture.width, picture.height,
                        bitDepth == 8 ? AsBytes(bytes) : AsBytes(picture.pixels));
    }
}

// The expected values come from a separate, plain model of the whole arithmetic. They pin the order of the steps and
// every truncation: a change here changes what the dentist sees.
TEST_F(Take, TheDefaultSettingsGiveExactlyTheKnownPixels)
{
    const Sensor sensor = MakeSensor(150, 101);
    Calibrate(sensor);
    const struct
    {
        Request request;
        const char* lut;
        uint32_t fingerprint;
    } cases[] = {
        {{.sensorType = 5, .hardBinning = 8, .bitDepth = 8, .softBinning = 2},
         "K,2,1,1,12,2230,200,2000,3059,255 ",
         0xA9296CD3},
        {{.sensorType = 4, .bitDepth = 16, .takeType = "11XI"}, "K,2,1,1,12,2109,200,2000,3066,65535 ", 0x1DBF80A5},
        {{.sensorType = 2, .bitDepth = 16, .takeType = "C XI", .roi = RECT{3, 2, 149, 99}},
         "K,2,1,1,12,2129,200,2000,3067,65535 ",
         0xFC5CF0D5},
    };
    for (const auto& [request, lut, fingerprint] : cases)
    {
        const Outcome outcome = Process(Expose(sensor), request);
        EXPECT_THAT(outcome.AutoCorr(), HasSubstr(lut));
        EXPECT_EQ(Fingerprint(outcome.picture), fingerprint) << request.sensorType;
    }
}

TEST_F(Take, EachQuadrantIsTurnedAsItsSensorTypeAndTheFlagsSay)
{
    const Frame scene = Radiograph(48, 32);
    const struct
    {
        int sensorType;
        const char* takeType;
        int transform;
        const char* settings;
        Frame expected;
    } cases[] = {
        {5, "16XI", kTransformByTooth, "", scene},
        {5, "26XI", kTransformByTooth, "", Turned(scene, 2)},
        {5, "36XI", kTransformByTooth, "", Turned(scene, 2)},
        {5, "46XI", kTransformByTooth, "", scene},
        {1, "11XI", kTransformByTooth, "", Turned(scene, 3)},
        {2, "41XI", kTransformByTooth, "", Turned(scene, 1)},
        {4, "26XI", kTransformByJaw, "", Turned(scene, 3)},
        {4, "C XI", kTransformByTooth, "", Turned(Flipped(scene), 3)},
        {8, "11XI", kTransformByTooth, "", Turned(Flipped(scene), 1)},
        {9, "11XI", kTransformByTooth, "", Turned(scene, 3)},
        {4, "11XI", kTransformByTooth, "RotationDefaultOMVI_1=1,0", Turned(scene, 2)},
        {4, "12XI", kTransformByTooth, "RotationDefaultOMVI_1=1,0,", Turned(scene, 3)},
        {5, "46XI", kTransformBySide, "BaseTransformQuellar_2=2", Flipped(scene)},
    };
    for (const auto& [sensorType, takeType, transform, settings, expected] : cases)
    {
        const std::string ini = kUnfiltered + "DarkCurrentArtifactThreshold=0\n" + settings;
        const Request request{.sensorType = sensorType, .transform = transform, .takeType = takeType, .settings = ini};
        EXPECT_TRUE(Process(scene, request).picture == expected) << sensorType << " " << takeType << " " << settings;
    }
}

TEST_F(Take, AFirstGenerationImageIsCalibratedWholeThenCroppedAndCentred)
{
    Sensor sensor = MakeSensor(750, 501);
    sensor.noise = 0;
    Calibrate(sensor);
    const Outcome outcome = Process(Expose(sensor, Flat(750, 501, 2000)),
                                    {.sensorType = 1, .roi = RECT{-5, 0, 747, 498}, .settings = kUnfiltered});

    // The region is 746 x 497.
    Frame expected = Flat(748, 500, 0);
    for (int y = 1; y <= 497; ++y)
        std::fill_n(&expected.At(1, y), 746, 2000);
    EXPECT_LE(LargestDifference(outcome.picture, expected), 2);
    EXPECT_EQ(outcome.header.biYPelsPerMeter, 25000);
    EXPECT_STREQ(outcome.take.HW, "OMVI");
    EXPECT_THAT(log, HasSubstr("No dark current artifact peak"));
}

TEST_F(Take, TheTakeGetsItsTextsDateAndHeaderAndLosesItsComment)
{
    Outcome outcome = Process(Flat(854, 30, 1000), {.sensorType = 0,
                                                    .hardBinning = 2,
                                                    .serial = "  0123",
                                                    .takeType = "1 XP",
                                                    .roi = RECT{900, 0, 950, 10},
                                                    .settings = "SoftBinning=3"});
    EXPECT_THAT(outcome.AutoCorr(), StartsWith("V,1 N,22,33 K,"));
    EXPECT_STREQ(outcome.take.XRayParam, "C,0123 ");
    EXPECT_STREQ(outcome.take.ClassicTakeType, "  XI");
    EXPECT_STREQ(outcome.take.HW, "OMVI Rozo");
    EXPECT_GE(int{outcome.take.Year}, 2024);
    EXPECT_FALSE(outcome.take.hComment);
    EXPECT_EQ(std::pair(outcome.picture.width, outcome.picture.height), std::pair(288, 12));
    EXPECT_EQ(outcome.header.biSizeImage, 288u * 12 * 2);
    EXPECT_EQ(outcome.header.biXPelsPerMeter, 11111) << "the pitch of the type that the width gives";
    ASSERT_EQ(outcome.headerTable.size(), 131074u);
    EXPECT_EQ(AsText(outcome.headerTable).substr(2 * 0x4241, 4), "ABBB");

    outcome =
        Process(Flat(40, 20, 1000), {.hardBinning = 0, .serial = "", .bitDepth = 12, .settings = "SoftBinning=12"});
    EXPECT_THAT(outcome.AutoCorr(), StartsWith("V,1 N,11,11 K,"));
    EXPECT_STREQ(outcome.take.XRayParam, "");
    ASSERT_EQ(outcome.headerTable.size(), 1024u);
    EXPECT_EQ(AsText(outcome.headerTable).substr(4 * 'A', 4), std::string_view("AAA\0", 4));
}

TEST_F(Take, ALongLutDescriptionGivesWayToTheCorrectionFlags)
{
    const std::string section = ",1200,2000,2000";
    const Outcome outcome =
        Process(Radiograph(48, 32), {.settings = "LUT=1,3,0,100,0,0,3,1000,0,300" + section + ",3,2000,0,300" +
                                                 section + ",3,3000,0,400" + section});
    EXPECT_EQ(outcome.AutoCorr().size(), 95u);
    EXPECT_THAT(outcome.AutoCorr(), EndsWith(" X,0x0000 "));
}

TEST_F(Take, TooLittleAndTooMuchDoseAreMarked)
{
    const auto marks = [&](uint16_t level, const char* settings) {
        return std::string{Process(Flat(400, 200, level), {.serial = "", .settings = settings}).take.XRayParam};
    };
    EXPECT_EQ(marks(100, ""), "WL,1 ");
    EXPECT_EQ(marks(2000, ""), "");
    EXPECT_EQ(marks(4000, ""), "WH,1 ");
    EXPECT_EQ(marks(2000, "WarnHighDoseThreshold=1500"), "WH,1 ");
    EXPECT_EQ(marks(2000, "WarnHighDoseThreshold=1500\nWarnLowDoseThreshold=2500"), "WL,1 ");
}

TEST_F(Take, TheDescriptionAndTheSettingsSelectTheCorrections)
{
    Sensor sensor = MakeSensor(32, 16);
    std::ranges::fill(sensor.gains, 2.0f);
    Calibrate(sensor);
    WriteTextFile(folder + "one.txt", "1");
    const auto usb = [](const std::string& nodes) {
        return "<EXTENSION xmlns:dt='urn:schemas-microsoft-com:datatypes'><OmbrikSettings>" + nodes +
               "</OmbrikSettings></EXTENSION>";
    };
    const auto ethernet = [](const std::string& image) {
        return "<IMAGEDESCRIPTION><DEVICE darkframecorrectionoffset='30'/>" + image + "</IMAGEDESCRIPTION>";
    };
    const std::string entity =
        "<!DOCTYPE EXTENSION [<!ENTITY one SYSTEM 'file:///" + ReplaceAll(folder, "\\", "/") + "one.txt'>]>";
    const std::string subtract = "DarkFrameCorrectionOffsetFlag=1";
    const struct
    {
        std::string description;
        std::string settings;
        int level;
        const char* flags;
    } cases[] = {
        {"no XML", "", 2000, "X,0x0016 "},
        {"", "DoGainCorrection=0", 1000, "X,0x0010 "},
        {"", "DoBlemishCorrection=0", 2000, "X,0x0006 "},
        {usb("<calibrate_gain>TRUE</calibrate_gain>"), "", 1000, "X,0x0010 "},
        {usb("<calibrate_gain>2</calibrate_gain><calibrate_blemish>1</calibrate_blemish>"), "", 2000, "X,0x0006 "},
        {usb("<calibrate_gain dt:dt='boolean'>1</calibrate_gain><calibrate_blemish dt:dt='int'>1</calibrate_blemish>"),
         "", 1000, "X,0x0000 "},
        {entity + usb("<calibrate_gain>&one;</calibrate_gain>"), "", 2000, "X,0x0016 "},
        {ethernet("<IMAGE darkframecorrectionoffset='-12'/>"), "", 2000, "X,0x0016 "},
        {ethernet("<IMAGE darkframecorrectionoffset='-12'/>"), subtract, 2024, "X,0x0017 "},
        {ethernet("<IMAGE/>"), subtract, 1940, "X,0x0017 "},
        {ethernet(""), subtract, 2000, "X,0x0017 "},
    };
    for (const auto& [description, settings, level, flags] : cases)
    {
        const Outcome outcome =
            Process(Flat(32, 16, 1000), {.description = description, .settings = kUnfiltered + settings});
        EXPECT_EQ(outcome.picture.At(0, 0), level) << description << settings;
        EXPECT_EQ(outcome.Flags(), flags) << description << settings;
    }
}

TEST_F(Take, ABadSensorFileGivesAnImageThatIsMarkedAsUncorrected)
{
    const Sensor sensor = MakeSensor(32, 16);
    const Bytes good = SensorFile(sensor);
    const auto changed = [&](size_t position, uint8_t value) {
        Bytes file = good;
        file[position] = std::byte{value};
        return file;
    };
    Sensor byteMap = sensor;
    byteMap.gains.resize(sensor.gains.size() / 2);
    Bytes halfMap = SensorFile(byteMap);
    halfMap[45] = std::byte{8};
    const size_t defectCounts = good.size() - 17 - DefectList(sensor).size() + 16;

    const std::tuple<const char*, Bytes, int, const char*> cases[] = {
        {"missing", {}, 0, "X,0x0000 "},
        {"cut in the map", Bytes(good.begin(), good.begin() + 500), 0, "X,0x0000 "},
        {"cut in the defects", Bytes(good.begin(), good.begin() + defectCounts), 0, "X,0x0000 "},
        {"lying about its size", changed(38, 0x7F), 0, "X,0x0000 "},
        {"with 8-bit gains", halfMap, 5, "X,0x0000 "},
        {"too narrow", SensorFile(MakeSensor(31, 16)), 5, "X,0x0000 "},
        {"of another binning", SensorFile(MakeSensor(64, 32)), 5, "X,0x0000 "},
        {"lying about its defects", changed(defectCounts + 1, 0xFF), 6, "X,0x0006 "},
    };
    for (const auto& [what, file, error, flags] : cases)
    {
        if (!file.empty())
            WriteWholeFile(sensorFile, file);
        const Outcome outcome = Process(Expose(sensor));
        ASSERT_EQ(outcome.code, 0) << what;
        EXPECT_EQ(outcome.Flags(), flags) << what;
        EXPECT_THAT(log, HasSubstr(Format("Error in Correction step: %d\n", error))) << what;
    }
}

TEST_F(Take, ABadCallIsRefusedBeforeAnythingIsWritten)
{
    const Request saving{.sensorType = 1, .settings = "SAVEPATH=raw\\T"};
    for (const auto& [width, height] : {std::pair{0, 4}, {4, -1}, {2, 501}})
        EXPECT_EQ(Process({width, height, std::vector<uint16_t>(1002)}, saving).code, 1) << width << " x " << height;
    const WORD pixel = 0;
    EXPECT_EQ(QN3P_PrePro(&pixel, 1, 1, nullptr, nullptr), 1);
    EXPECT_EQ(QN3P_PrePro(nullptr, 1, 1, nullptr, nullptr), 1);
    EXPECT_FALSE(FolderExists(folder + "raw"));

    EXPECT_EQ(Process(Flat(4, 4, 1), {.hardBinning = -1}).code, 1);
    EXPECT_EQ(Process(Flat(4, 4, 1), {.softBinning = 0}).code, 99);
    EXPECT_EQ(Process(Flat(4, 4, 1), {.softBinning = -2}).code, 99);
    EXPECT_EQ(QN3P_Initialize(nullptr, nullptr, 0), 1);
}

TEST_F(Take, TheSmallestImagesAndOddSettingsPassEveryStep)
{
    const std::string settings = "ValkotCubeTreatment=1\nORIENTATIONMARKER_SENSOR2=2\nLUT=1,1,4,100,0,0,5,0,0,1000,0";
    for (const int sensorType : {2, 5, 77})
        for (const auto& [width, height] : {std::pair{1, 1}, {1, 9}, {12, 2}})
            EXPECT_EQ(Process(Flat(width, height, 65535), {.sensorType = sensorType, .settings = settings}).code, 0);
}

TEST_F(Take, TheLibraryTellsItsVersion)
{
    WORD own = 0;
    EXPECT_FALSE(QN3P_CheckVersion(522, &own));
    EXPECT_EQ(own, 521);
    EXPECT_TRUE(QN3P_CheckVersion(521, nullptr));
    EXPECT_THAT(log, EndsWith("\\WyQN3PrePro.dll Release Version 2.9 MSCVER = 1200 \n"));
}

} // namespace
} // namespace omvi
