#include "Platform/File.h"
#include "Platform/GlobalBlock.h"
#include "Platform/IniFile.h"
#include "Platform/Module.h"

#include "PreProFixture.h"
#include "qmfileio.h"

namespace omvi
{
namespace
{

using namespace phantom;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class Diagnosis : public PreProFixture
{
protected:
    std::vector<std::string> SavedFiles() const
    {
        std::vector<std::string> names;
        for (const WIN32_FIND_DATAA& file : FindFiles(folder + "raw\\deep\\*"))
            names.push_back(file.cFileName);
        std::ranges::sort(names);
        return names;
    }

    Outcome Demonstrate(const std::string& file, Request request = {})
    {
        request.settings += "\n[omvidemo]\nPATH=" + folder + "\n[OMVIDEMO_SIZE1]\ndefault=" + file;
        return Process({}, request);
    }

    const std::string saving = "SAVEPATH=raw\\deep\\T\n";
    const std::string saved = folder + "raw\\deep\\T_QN3_";
};

TEST_F(Diagnosis, TheRawFileReplaysToTheSameBitsAndTheTiffLoadsBack)
{
    const Sensor sensor = MakeSensor(120, 80);
    Calibrate(sensor);
    for (const int bitDepth : {8, 16})
    {
        const Outcome live =
            Process(WithBorderColumns(Turned(Expose(sensor), 3)),
                    {.hardBinning = 2, .bitDepth = bitDepth, .roi = RECT{1, 0, 81, 120}, .settings = saving});
        ASSERT_EQ(live.Flags(), "X,0x0016 ");

        const Outcome replay = Demonstrate("raw\\deep\\T_QN3_0001.img",
                                           {.sensorType = 8, .serial = "", .bitDepth = bitDepth, .settings = saving});
        EXPECT_TRUE(replay.picture == live.picture);
        EXPECT_EQ(replay.AutoCorr(), live.AutoCorr());
        EXPECT_STREQ(replay.take.XRayParam, live.take.XRayParam);
        EXPECT_THAT(log, testing::Not(HasSubstr("Save")));

        const Outcome loaded = Demonstrate("raw\\deep\\T_QN3_0001.TIF");
        EXPECT_TRUE(loaded.picture == live.picture);
        EXPECT_EQ(loaded.header.biXPelsPerMeter, 33333);
        EXPECT_EQ(loaded.AutoCorr(), live.AutoCorr());
        EXPECT_STREQ(loaded.take.XRayParam, live.take.XRayParam);
        EXPECT_STREQ(loaded.take.HW, "OMVI Rozo");
        EXPECT_STREQ(loaded.take.SW, "QN3PREPRO 2.9");
    }
}

TEST_F(Diagnosis, TheRawFileHoldsThePixelsAndTheTakeAsTheyCame)
{
    const Frame raw{2, 1, {0x6261, 0x6463}};
    Process(raw, {.description = "patient", .settings = saving});
    const std::string file{AsText(ReadWholeFile(saved + "0001.IMG"))};
    EXPECT_THAT(file, StartsWith("IM\0\1\2\0\1\0\0\0\0\0\2\0"s));
    EXPECT_EQ(file.substr(64, 20), "WYQN3PREPRO.DLL 2.9\0"s);
    EXPECT_EQ(file.substr(320, 10), "abcd\xFF\xFE\0\0\7\0"s);
    EXPECT_EQ(file.substr(file.size() - 47, 22), "\xFF\xFE\0\3\0\0\x2F\0\0\0\0\0\0\0\0\0\0"s + "46XI\0"s);
    EXPECT_EQ(file.substr(file.size() - 18), "\0\0patient\0\0\0\0\0\0\0\0\0"s);

    const char* eightBits =
        "<EXTENSION><OmbrikSettings><acquire_12_bits>0</acquire_12_bits></OmbrikSettings></EXTENSION>";
    Process(raw, {.description = eightBits, .settings = saving});
    const std::string packed{AsText(ReadWholeFile(saved + "0001.IMG"))};
    EXPECT_EQ(packed[12], 1);
    EXPECT_EQ(packed.substr(320, 4), "ab\xFF\xFE");
}

TEST_F(Diagnosis, TheFlagsSelectTheFilesAndTheNumberWraps)
{
    const Frame raw = Radiograph(24, 16);
    Process(raw, {.settings = saving + "SAVEFLAGS=0"});
    EXPECT_FALSE(FolderExists(folder + "raw"));

    Process(raw, {.settings = saving + "NEXTRAWNO=99"});
    EXPECT_EQ(IniFile{folder + "qn3.ini"}.ReadText("QN3", "NEXTRAWNO"), "0");
    Process(raw, {.settings = saving + "NEXTRAWNO=99\nMAXRAWNO=0\nSAVEFLAGS=2"});
    EXPECT_EQ(Process(raw, {.softBinning = 0, .settings = saving + "NEXTRAWNO=6"}).code, 99);
    EXPECT_THAT(SavedFiles(), ElementsAre("T_QN3_0000.IMG", "T_QN3_0000.TIF", "T_QN3_0007.IMG", "T_QN3_0100LUT.csv"));
    EXPECT_THAT(ReadTextFile(saved + "0100LUT.csv"), HasSubstr("Index;LUT\r\n0;0\r\n1;65535\r\n"));
}

TEST_F(Diagnosis, SettingsThatCannotBeWrittenGiveTheDefaultFilesTheNumber9999)
{
    Frame raw = Radiograph(24, 16);
    OwnedTake take;
    QN3P_Initialize(nullptr, (folder + "missing\\qn3.ini").c_str(), 1);
    ASSERT_EQ(QN3P_PrePro(raw.pixels.data(), raw.width, raw.height, nullptr, &take), 0);
    EXPECT_TRUE(FileExists(R"(C:\VANTIRO\QN3RAW\RAW_QN3_9999.IMG)"));
    EXPECT_TRUE(FileExists(R"(C:\VANTIRO\QN3RAW\RAW_QN3_9999.TIF)"));
}

TEST_F(Diagnosis, TheCallerCanSaveItsTakeUnlessItIsADemonstration)
{
    FIO_ImageRecord image{};
    ASSERT_EQ(FIO_ImportImageFile((ProgramFolder() + "QN3Demo.tif").c_str(), &image, ImagePart::kAll), 0);
    OwnedTake take;
    take.hHeader = image.hHeader;
    take.hBits = image.hBits;
    take.hComment = image.hText;

    Process(Flat(4, 4, 1), {.settings = saving + "SAVEFLAGS=4"});
    EXPECT_FALSE(QN3P_SaveTake(&take));
    Process(Flat(4, 4, 1), {.settings = saving + "SAVEFLAGS=8192"});
    EXPECT_FALSE(QN3P_SaveTake(nullptr));
    EXPECT_TRUE(QN3P_SaveTake(&take));
    EXPECT_THAT(SavedFiles(), ElementsAre("T_QN3_0001_S.TIF"));
    Process({});
    EXPECT_FALSE(QN3P_SaveTake(&take));
}

TEST_F(Diagnosis, FilesThatCannotBeWrittenDoNotCostTheImage)
{
    WriteTextFile(folder + "raw", "a file in place of the folder");
    EXPECT_EQ(Process(Radiograph(24, 16), {.settings = saving + "SAVEFLAGS=4099"}).code, 0);
    EXPECT_THAT(log, testing::AllOf(HasSubstr("SaveRaw ERROR!!!"), HasSubstr("SaveTiff ERROR FIO ErrorID=3\n")));
}

TEST_F(Diagnosis, AReplayLooksForTheCalibrationOnlyInTheDemoFolder)
{
    Process(Radiograph(24, 16), {.settings = saving});
    std::string file{AsText(ReadWholeFile(saved + "0001.IMG"))};
    file.replace(file.find("sensor.kgf"), 10, "../../x.kg");
    WriteWholeFile(folder + "escape.IMG", AsBytes(file));
    EXPECT_EQ(Demonstrate("escape.IMG").code, 0);
    EXPECT_THAT(log, HasSubstr("Load KGF ERROR " + folder + "x.kg 2\n"));
}

TEST_F(Diagnosis, TheShippedDemoImagesShowThePhantom)
{
    for (const auto& [sensorType, name] : {std::pair{4, "OMVI Rozo 1.tif"}, {5, "OMVI Rozo 4.tif"}})
    {
        const Outcome outcome = Process({}, {.sensorType = sensorType});
        ASSERT_EQ(outcome.code, 0);
        EXPECT_THAT(log, HasSubstr("Load DEMO Image\n" + ProgramFolder() + "Images\\" + name));
        EXPECT_LT(Correlation(Flipped(outcome.picture), Radiograph(outcome.picture.width, outcome.picture.height)),
                  -0.9);
        EXPECT_EQ(outcome.Flags(), "X,0x0016 ");
    }
}

TEST_F(Diagnosis, TheSettingsNameTheDemoImageOfEachToothAndABadOneIsRefused)
{
    WriteTextFile(folder + "cut.img", "IM");
    WriteTextFile(folder + "cut.tif", "II*");
    for (const char* file : {"missing.img", "cut.img", "missing.tif", "cut.tif"})
        EXPECT_EQ(Demonstrate(file).code, 7) << file;
    EXPECT_EQ(Process({}, {.settings = "[omvidemo]\nPATH=a\n[OMVIDEMO_SIZE1]\ndefault=b"}).code, 1);

    const std::string settings = "[OMVIDEMO]\nPATH=c:\\demo\nFILESECTION=own\n[own]\nXI46=tooth\nXI00=no\ndefault=any";
    Process({}, {.sensorType = 3, .settings = settings});
    EXPECT_THAT(log, HasSubstr("c:\\demo\\tooth\n"));
    Process({}, {.sensorType = 3, .takeType = "  XI", .settings = settings});
    EXPECT_THAT(log, HasSubstr("c:\\demo\\any\n"));
}

} // namespace
} // namespace omvi
