#include "Platform/ByteReader.h"
#include "Platform/Encoding.h"
#include "Platform/IniFile.h"
#include "Platform/Module.h"
#include "Platform/Owner.h"
#include "Platform/Process.h"
#include "Practice.h"
#include "Simulators/FlashImage/FlashImage.h"

namespace omvi::control
{
namespace
{

using Take = Practice;

TEST_F(Take, TheFirstInstallsBothCalibrationsAndTheNextDownloadsNothing)
{
    PlugSecondSensor();
    Arm();
    EXPECT_EQ(Status().Param("Sensor2"), "plugged");
    ExposeAndFinish();
    EXPECT_EQ(Status().Param("ProgressCurrent"), "100");
    EXPECT_THAT(device.journal.Functions(),
                ElementsAre(kReqApiVersion, kReqSetClock, kReqState, kReqCalibTable, kReqCalibData, kReqCalibData,
                            kReqDisplayFormat, kReqDisplayBitmap, kReqImage, kReqRelease));

    const Document config = Document::FromFile(std::string{host::kComponentFolder} + "config.xml");
    EXPECT_THAT(config.Texts("/CONFIG/INSTALLEDSENSORS/SENSOR[@noofqatests=1]/@identification"),
                ElementsAre("104000123.kgf", "204000123.kgf", "104000124.kgf", "204000124.kgf"));
    const Bytes flash = phantom::FlashImage(SmallSensor(124).phantom);
    EXPECT_TRUE(AsText(ReadWholeFile(folder + "104000124.cor")).starts_with(AsText(flash)));
    EXPECT_EQ(ReadWholeFile(Installed("104000124.kgf")), ReadWholeFile(folder + "104000124.kgf"));
    EXPECT_EQ(Description(1).Text("//SENSOR/@kgffullpath"), Installed("104000123.kgf"));
    EXPECT_EQ(Description(2).Text("//SENSOR/@kgffullpath"), Installed("104000124.kgf"));
    EXPECT_EQ(Description(2).Texts("//CALIBFILE/@filename").size(), 4u);

    Leave();
    device.journal.Clear();
    folder = ScratchFolder();
    Arm({.binning = 2});
    ExposeAndFinish();
    EXPECT_EQ(device.journal.Count(kReqCalibData), 0u);
    EXPECT_EQ(Description(2).Text("//SENSOR/@kgffullpath"), Installed("204000124.kgf"));
}

TEST_F(Take, LosesNoRecordToAnotherProcessThatWritesTheConfiguration)
{
    const std::string config = std::string{host::kComponentFolder} + "config.xml";
    PlugSecondSensor();
    Connect();
    const Handle writer =
        StartProcess(Format(R"(%sConfigWriter.exe "%s" 1 200)", ProgramFolder().c_str(), config.c_str()));
    WaitUntil("the other process to begin", [&] { return FileExists(config); });
    EXPECT_EQ(StartExam(folder).SessionState(), "Ready for Xray");
    EXPECT_EQ(WaitForExit(writer), 0u);

    const Document records = Document::FromFile(config);
    EXPECT_EQ(records.Texts("//SENSOR[@sensortype=4]").size(), 4u);
    EXPECT_EQ(records.Texts("//SENSOR").size(), 204u);
}

TEST_F(Take, ThePatientReachesTheDeviceAndTheDescription)
{
    const std::string name = Ansi("D'Müller %s%n");
    const std::string sessionId = "0aff" + std::string(40, '1');
    device.faults.Tamper(kImageBegin, [](Packet& packet) { packet.At("QN3SerialNo").wire[3] = std::byte{1}; });
    device.faults.Tamper(kPartBegin, [](Packet& packet) { packet.Set("DarkOffset", 0xFFFE).Set("Binning", 12); });
    Arm({.lastName = name, .moreProperties = "<PROPERTY name='WYSESSIONID' value='" + sessionId + "'/>"});
    ExposeAndFinish();

    const Packet request = device.journal.WaitFor(kReqImage);
    EXPECT_EQ(request.Text("PatientLastName"), name);
    EXPECT_EQ(request.Number("ToothNo"), 46u);

    const std::pair<const char*, std::string> expected[] = {
        {"PATIENT/@lastname", name},
        {"PATIENT/@birthdate", "1964-08-12"},
        {"PATIENT/@cardid", "{0A1B}4711"},
        {"PATIENT/@sessionid", sessionId},
        {"DEVICE/@qn3serialno", "QN3?000042"},
        {"SENSOR/@calibfile", "104000123.cor"},
        {"SENSOR/@slotno", "17"},
        {"SENSOR/@binning", "1"},
        {"IMAGE/@binning", "12"},
        {"IMAGE/@noofcolums", "82"},
        {"IMAGE/@roi_width", "80"},
        {"IMAGE/@roi_height", "120"},
        {"IMAGE/@imageorientation", "3"},
        {"IMAGE/@darkoffset", "-2"},
    };
    const Document description = Description(1);
    for (const auto& [path, value] : expected)
        EXPECT_EQ(description.Text(std::string{"/IMAGEDESCRIPTION/"} + path), value) << path;
}

TEST_F(Take, TheDisplayGetsEachCharacterAsInkBottomRowFirst)
{
    device.Change([](Settings& settings) { settings.display.stringIds = {2, 4, 7}; });
    Arm({.lastName = "T"});

    const Packet bitmaps = device.journal.WaitFor(kReqDisplayBitmap);
    const std::pair<uint32_t, size_t> idAndLength[] = {{2, 2}, {4, 1}, {7, 3}, {0, 1}}; // "T." "." "46." "."
    for (size_t n = 1; n <= 4; ++n)
    {
        EXPECT_EQ(bitmaps.Number(Format("StringID%zu", n)), idAndLength[n - 1].first);
        EXPECT_EQ(bitmaps.Number(Format("NoOfChars%zu", n)), idAndLength[n - 1].second);
    }

    const Bytes pixels = bitmaps.Data("CharGrp1[0].BofDisplayBitmapPixel");
    ASSERT_LE(bitmaps.Number("CharGrp1[0].biWidth"), 16u);
    ASSERT_EQ(pixels.size(), 2 * bitmaps.Number("CharGrp1[0].biHeight"));
    const uint32_t insideWidth = 0xFFFF0000u >> bitmaps.Number("CharGrp1[0].biWidth") & 0xFFFF;
    std::vector<int> inkOfRows;
    for (ByteReader rows{pixels, std::endian::big}; !rows.AtEnd();)
        if (const int ink = std::popcount(rows.Read<uint16_t>() & insideWidth))
            inkOfRows.push_back(ink);
    ASSERT_GT(inkOfRows.size(), 4u);
    EXPECT_LT(inkOfRows.front(), inkOfRows.back()) << "the stem of the T comes before its bar";
}

TEST_F(Take, AnImageThatComesAtOnceAndInSplintersIsAGoodTake)
{
    device.Change([](Settings& settings) {
        settings.exposeAfter = 0ms;
        settings.imageBlockWords = 1001;
        settings.display.fontName = 1;
    });
    device.faults.SplitPackets(13);
    Connect();
    EXPECT_EQ(StartExam(folder).SessionError(), 0);

    EXPECT_EQ(WaitForState("finished").Param("Sensor1"), "plugged");
    ExpectStored(device.LastExposure());
    EXPECT_EQ(device.journal.Count(kReqDisplayBitmap), 0u);
}

TEST_F(Take, ASensorSwappedWhileWaitingGetsItsOwnCalibration)
{
    Arm();
    device.Unplug(kSlot1);
    WaitUntil("the sensor to be missed", [] { return Status().Param("Sensor1") == "unplugged"; });
    device.Plug(kSlot1, SmallSensor(777));
    ExposeAndFinish();

    EXPECT_EQ(Status().Param("Sensor1"), "plugged");
    EXPECT_EQ(Description(1).Text("//SENSOR/@kgffullpath"), Installed("104000777.kgf"));
}

TEST_F(Take, ASensorWithoutUsableCalibrationNeverGetsItsPredecessorsFile)
{
    AttachedSensor broken = SmallSensor(777);
    broken.flash = Bytes(2048, std::byte{0x55});
    AttachedSensor demonstration = SmallSensor(778);
    demonstration.calibrationType = AttachedSensor::kDemonstration;

    for (const AttachedSensor& successor : {broken, demonstration})
    {
        device.Plug(kSlot1, SmallSensor());
        Arm();
        device.Plug(kSlot1, successor);
        ExposeAndFinish();
        EXPECT_EQ(Description(1).Text("//SENSOR/@kgffullpath"), "");
        EXPECT_THAT(Description(1).Texts("//CALIBFILE/@filename"), ElementsAre());
        Leave();
    }
    EXPECT_EQ(device.journal.Count(kReqCalibData), 2u);
}

TEST_F(Take, AFileThatTheSensorManagerRefusedIsNeitherNamedNorFetchedAgain)
{
    vantiro.Refuse("SensorManager.InstallSensorFile");
    Arm();
    device.Plug(kSlot2, SmallSensor(124));
    ExposeAndFinish();

    EXPECT_EQ(device.journal.Count(kReqCalibData), 2u);
    EXPECT_EQ(Description(1).Text("//SENSOR/@kgffullpath"), "");
    EXPECT_EQ(Description(1).Text("//CALIBFILE/@filename"), "104000123.kgf");
}

TEST_F(Take, SettingsCanReplaceTheCalibrationData)
{
    const IniFile settings{ProgramFolder() + "WyQN3E.ini"};
    const ScopeExit restore{[&] { DeleteFileA(settings.Path().c_str()); }};
    WriteTextFile(folder + "saved", "abcde");
    WriteWholeFile(folder + "converted", phantom::FlashImage(SmallSensor().phantom));
    settings.WriteText("TEST", "sensordata", folder + "saved");
    settings.WriteText("KGF", "4", folder + "converted");
    Arm();

    EXPECT_EQ(ReadTextFile(folder + "104000123.cor"), "abcd");
    EXPECT_TRUE(FileExists(Installed("204000123.kgf")));
}

TEST_F(Take, CalibrationDataIsSavedAtTheSizeThatItsFirstBlockAnnounces)
{
    const auto corFileWithSignatureWords = [&](uint32_t words) {
        host::ClearHostFolders();
        CreateFolders(host::kComponentFolder);
        folder = ScratchFolder();
        device.faults.Tamper(
            kCalibData, [=](Packet& block) { block.Set("NoOfSignatureWords", words); }, 1);
        Arm();
        Leave();
        return ReadWholeFile(folder + "104000123.cor");
    };
    const Bytes sent = corFileWithSignatureWords(4);
    EXPECT_TRUE(corFileWithSignatureWords(0) == ToBytes(ByteView{sent}.first(sent.size() - 8)));
    Bytes padded = sent;
    padded.resize(sent.size() + 20);
    EXPECT_TRUE(corFileWithSignatureWords(14) == padded);
}

TEST_F(Take, AHostBreakEndsItOnlyWhenTheDeviceGrantsIt)
{
    Arm();
    EXPECT_EQ(HostBreak(), "OK");
    EXPECT_EQ(Status().SessionState(), "finished");
    Leave();

    // A progress report in front of the refusal must not make the session forget that it waits for an image.
    Arm();
    device.journal.Clear();
    device.faults.Ignore(kReqHostBreak);
    std::jthread refusal{[&] {
        device.journal.WaitFor(kReqHostBreak);
        device.Send(Packet{kProgress}.AddWord("RecordingState", 0).AddWord("RecordingProgress", 0));
        device.Send(Packet{kHostBreak}.AddWord("State", 0));
    }};
    EXPECT_EQ(HostBreak(), "FAILED");

    device.faults.HoldBefore(kImageEnd);
    const Exposure exposure = device.Expose();
    device.faults.WaitUntilHeld();
    WaitForState("Image in progress");
    EXPECT_EQ(HostBreak(), "FAILED");
    EXPECT_EQ(device.journal.Count(kReqHostBreak), 1u);
    device.faults.Resume();
    WaitForState("finished");
    ExpectStored(exposure);
}

TEST_F(Take, ANoticeIsAcknowledgedAndAReportedScanCanNoLongerBeCalledOff)
{
    Arm();
    device.journal.Clear();
    device.RequestBreak(4, 4, 17);
    device.journal.WaitFor(kDeviceBreak);
    EXPECT_EQ(Status().SessionState(), "Ready for Xray");

    device.Send(Packet{kProgress}.AddWord("RecordingState", 1).AddWord("RecordingProgress", 0));
    WaitForState("Scan in progress");
    EXPECT_EQ(HostBreak(), "FAILED");
    EXPECT_EQ(device.journal.Count(kReqHostBreak), 0u);
    ExposeAndFinish();
}

TEST_F(Take, TheStatusPortAnswersMeanwhileAndTheSessionKeepsItsOwnErrors)
{
    Arm();
    const Document answer = AskStatusPort("GetDeviceState");
    EXPECT_EQ(answer.Param("devicestate"), "Ready for recording");
    EXPECT_THAT(answer.Texts("//SUBSTATUS/@state"), ElementsAre("Ready for Xray", "Not connected"));
    EXPECT_THAT(Status().Texts("//SUBSTATUS/@state"), ElementsAre("Ready for Xray"));

    device.CutLink();
    EXPECT_EQ(WaitForError() & ~0xFF, QN3E_E_PROTOCOL);
}

TEST_F(Take, DamagedPartImagesAreSavedWithAnInformation)
{
    device.Change([](Settings& settings) { settings.imageBlockWords = 5000; });
    device.faults.Drop(kImageBlock, 2);
    Arm();
    Exposure exposure = device.Expose();
    EXPECT_EQ(WaitForState("finished").Text("//SUBSTATUS/INFO/@hex"), "0x00400211");
    std::vector<uint16_t>& pixels = exposure.parts[0].frame.pixels;
    std::fill(pixels.begin() + 5000, pixels.end(), 0);
    ExpectStored(exposure);
    Leave();

    device.faults.Tamper(kPartBegin, [](Packet& packet) {
        packet.Set("PartImageState", 6).Set("NoOfRows", 10).Set("PartImageLength", 0);
    });
    Arm();
    exposure = device.Expose();
    EXPECT_EQ(WaitForState("finished").Text("//SUBSTATUS/INFO/MESSAGE"), "Invalid part image CRC");
    exposure.parts[0].frame.height = 10;
    exposure.parts[0].frame.pixels.resize(820);
    ExpectStored(exposure);
}

TEST_F(Take, PartImagesWhoseEndPacketsNeverComeAreSavedAllTheSame)
{
    PlugSecondSensor();
    device.faults.Drop(kPartEnd);
    Arm();
    ExposeAndFinish();
    EXPECT_EQ(Description(1).Text("//SENSOR/@kgffullpath"), Installed("104000123.kgf"));
    EXPECT_EQ(Description(2).Text("//SENSOR/@kgffullpath"), Installed("104000124.kgf"));
}

TEST_F(Take, ALinkThatBreaksBeforeTheReleaseIsAnsweredIsAnError)
{
    // Only the device knows whether it got the release. The caller must ask it before it takes the stored image.
    device.faults.CutLinkIn(kRelease);
    Arm();
    const Exposure exposure = device.Expose();
    EXPECT_EQ(WaitForError(), 0x210068);
    EXPECT_EQ(Status().SessionState(), "Error");
    ExpectStored(exposure);
}

TEST_F(Take, AnImpossibleHeaderSavesNothingAndDoesNotHoldTheReleaseBack)
{
    PlugSecondSensor();
    device.faults.Tamper(
        kPartBegin, [](Packet& packet) { packet.Set("PartImageLength", 0x80000010); }, 2);
    Arm();
    device.Expose();
    WaitUntil("the end", [] { return Status().SessionState() == "finished"; });

    EXPECT_EQ(Status().SessionError(), E_FAIL);
    EXPECT_TRUE(FileExists(folder + "image_001.img"));
    EXPECT_FALSE(FileExists(folder + "image_002.img"));
    EXPECT_FALSE(device.HoldsImage());
}

struct ServiceScan : Practice
{
    Document Scan(int recordingMode)
    {
        return SendInSession(Format(R"(<DATACONTAINER fullpath="%s"/><SERVICE><ScanData><PROPERTIES>
              <PROPERTY name="WYDEVICE" binning="1" recordingmode="%d"/>
              <PROPERTY name="WYUNIT" unitname="Tube" dateofaccept="01.10.2006" internalid="65538" dbid="2005102008"/>
            </PROPERTIES></ScanData></SERVICE>)",
                                    folder.c_str(), recordingMode));
    }
};

TEST_F(ServiceScan, ATestPatternNeedsNoCalibrationAndAnExposureDoes)
{
    Connect("service");
    Scan(36);
    WaitForState("finished");
    ExpectStored(device.LastExposure());
    EXPECT_EQ(device.journal.Count(kReqCalibTable), 0u);

    const Document description = Description(1);
    EXPECT_EQ(description.Text("//PATIENT/@birthdate"), "2006-10-01");
    EXPECT_EQ(description.Text("//PATIENT/@firstname"), "First");
    EXPECT_EQ(description.Text("//PATIENT/@sessionid").substr(0, 36), "02000100140005000a001400080000000000");

    EXPECT_EQ(Scan(40).Error(), QN3E_E_COMMAND);
    EXPECT_EQ(SendInSession("<RESETTOREADY/>").SessionState(), "Ready");
    EXPECT_EQ(Scan(40).SessionState(), "Ready for Xray");
    device.RequestBreak(4, 4);
    device.journal.WaitFor(kDeviceBreak);
    ExposeAndFinish();
    EXPECT_EQ(Description(1).Text("//SENSOR/@kgffullpath"), Installed("104000123.kgf"));

    Disconnect();
    EXPECT_EQ(device.journal.Functions().back(), kReqServiceStop);
}

TEST_F(ServiceScan, DoesNotAskAgainForACalibrationThatTheSensorManagerRefused)
{
    vantiro.Refuse("SensorManager.InstallSensorFile");
    Connect("SERVICE");
    for (int scan = 0; scan < 2; ++scan)
    {
        EXPECT_EQ(SendInSession("<RESETTOREADY/>").SessionState(), "Ready");
        EXPECT_EQ(Scan(40).SessionState(), "Ready for Xray");
        ExposeAndFinish();
    }
    EXPECT_EQ(device.journal.Count(kReqCalibTable), 2u);
    EXPECT_EQ(device.journal.Count(kReqCalibData), 1u);
}

TEST_F(ServiceScan, AResetAfterARefusalAllowsTheNextScan)
{
    Connect("SERVICE");
    EXPECT_EQ(Scan(38).SessionError(), QN3E_E_EXPOSURE_DENIED);
    EXPECT_EQ(SendInSession("<RESETTOREADY/>").SessionError(), 0);
    Scan(36);
    WaitForState("finished");
}

} // namespace
} // namespace omvi::control
