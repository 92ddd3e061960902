#include "Drivers/Common/Calibration/PostProcess.h"
#include "Platform/Dispatch.h"
#include "Platform/File.h"
#include "Platform/Library.h"
#include "Platform/RegistryKey.h"
#include "Platform/SafeArray.h"
#include "Platform/Text.h"
#include "Simulators/FlashImage/FlashImage.h"
#include "Tests/Support/Workstation.h"
#include "ZevCalibFile.h"

#include "QuellarCal.h"

#include <gmock/gmock.h>

#include <cstring>

namespace omvi
{
namespace
{

using namespace testing;
using phantom::FlashCalibration;
using phantom::FlashImage;

constexpr const char* kProgId = "QuellarCal.CalibFlashConverter";
constexpr DISPID kZevToFlash = 2001;
constexpr DISPID kFlashToZev = 2003;
constexpr DISPID kFlashToKgf = 2004;

class Converter : public Test
{
protected:
    long Convert(DISPID method, ByteView image, short binning)
    {
        return converter.Call<long>(method, image, path, binning);
    }

    CZevCalibFile ZevOf(const FlashCalibration& flash, short binning = 1)
    {
        EXPECT_EQ(Convert(kFlashToZev, FlashImage(flash), binning), 0);
        return CZevCalibFile::Read(ReadWholeFile(path)).value();
    }

    /// Without the indentation, which is MSXML's own.
    std::string ZevXmlOf(const std::string& xml)
    {
        calibration.xml = xml;
        std::string written = ZevOf(calibration).xml;
        std::erase_if(written, [](char character) { return character >= 0 && character < ' '; });
        return written;
    }

    template <class Change>
    Bytes ImageWith(Change change) const
    {
        FlashCalibration changed = calibration;
        change(changed);
        return FlashImage(changed);
    }

    const Dispatch converter = Dispatch::Create(kProgId);
    const ComPtr<ICalibFlashConverter> direct = Query<ICalibFlashConverter>(converter.Object());
    const std::string path = ScratchFolder() + "converted";
    FlashCalibration calibration = phantom::FlashCalibrationOf(phantom::MakeSensor(32, 20));
};

TEST_F(Converter, MakesSensorFilesWithWhichThePhantomComesOutFlat)
{
    phantom::Sensor full = phantom::MakeSensor();
    full.noise = 0;
    Bytes image = FlashImage(full);
    image.resize(image.size() + 1000, std::byte{0x6E}); // as from the Ethernet device

    for (const short binning : {1, 2})
    {
        ASSERT_EQ(Convert(kFlashToKgf, image, binning), 0);

        const phantom::Sensor sensor = binning == 1 ? full : phantom::Binned(full);
        CCalibDataSet set;
        ASSERT_EQ(set.ReadKGF(path), 0);
        EXPECT_EQ(std::tie(set.serial, set.versionText, set.calibText), std::tuple("05000123", "Quellar 1.4.0", " "));
        EXPECT_EQ(set.Defects(), (DefectLists{sensor.deadPixels, sensor.deadRows, sensor.deadColumns}));

        phantom::Frame frame = phantom::Expose(sensor, phantom::Flat(sensor.width, sensor.height, 3000));
        CPostProcess process{PixelGrid{frame.pixels.data(), frame.width, frame.height}};
        ASSERT_EQ(process.CorrectWithCalibration(path, {.gain = true, .blemish = true}), CorrectionResult::Done);
        const auto [darkest, brightest] = std::ranges::minmax(frame.pixels);
        EXPECT_GT(darkest, 2950);
        EXPECT_LT(brightest, 3050);
    }
}

TEST_F(Converter, KeepsAZevFileThroughAFlashImage)
{
    for (const short binning : {1, 2})
    {
        const CZevCalibFile zev = ZevOf(calibration, binning);
        EXPECT_EQ(std::tie(zev.date, zev.serial, zev.versionText, zev.binMode, zev.map.width, zev.gainRange.minimum),
                  std::tuple("20240229", "05000123", "Phantom 1.0", binning, 32 / binning, phantom::kMinGain));
        const Bytes first = ReadWholeFile(path);

        // The maker's software lists the defects without marking them in the map.
        CZevCalibFile unmarked = zev;
        std::ranges::replace(unmarked.map.bytes, 0, 99);
        WriteWholeFile(path, unmarked.Write());

        _variant_t image;
        EXPECT_EQ(converter.Call<long>(kZevToFlash, path, ByRef{image}), binning == 1 ? 0 : 7);
        EXPECT_EQ(image.vt, VT_ARRAY | VT_I1);
        EXPECT_EQ(converter.Call<long>(kFlashToZev, image, path, binning), 0);
        EXPECT_EQ(ReadWholeFile(path), first);
    }
}

TEST_F(Converter, NotesTheImagesVersionInTheZevFile)
{
    const std::string note = "<FLASH_VERSION>2.0</FLASH_VERSION>";
    EXPECT_EQ(ZevXmlOf(""), "<XMLData>" + note + "</XMLData>");
    EXPECT_EQ(ZevXmlOf("<broken"), "<XMLData>" + note + "</XMLData>");
    EXPECT_EQ(ZevXmlOf("<?xml version=\"1.0\"?><A><B>J\xFCrgen</B></A>"), "<A><B>J\xFCrgen</B>" + note + "</A>");
    EXPECT_EQ(ZevXmlOf("<A><FLASH_VERSION>1.0</FLASH_VERSION></A>"), "<A>" + note + "</A>");
}

TEST_F(Converter, LetsAnImagePullInNoOtherFile)
{
    WriteTextFile("C:\\secret.txt", "confidential");
    for (const char* url : {"file:///C:/secret.txt", "C:\\secret.txt"})
        EXPECT_EQ(ZevXmlOf(Format("<!DOCTYPE A [<!ENTITY e SYSTEM \"%s\">]><A>&e;</A>", url)), ZevXmlOf(""));
}

TEST_F(Converter, RefusesBadImagesWithTheirCodesAndWritesNothing)
{
    const Bytes good = FlashImage(calibration);
    const Bytes body = phantom::FlashBody(calibration);
    const auto size = static_cast<ULONG>(good.size());
    const auto patched = [](Bytes bytes, size_t position, uint32_t value) {
        std::memcpy(&bytes.at(position), &value, sizeof value);
        return bytes;
    };
    const auto array = [](ByteView bytes) { return ToVariant(bytes); };

    const struct
    {
        const char* name;
        _variant_t image;
        long result;
        short binning = 1;
    } cases[] = {
        {"empty variant", {}, 1},
        {"no array", ToVariant("Quellar"), 1},
        {"no elements", array({}), 1},
        {"two dimensions", MakeArray(VT_UI1, {size, 1}, good), 1},
        {"wide elements", MakeArray(VT_I2, {size}, good), 1},
        {"cut header", array(ByteView{good}.first(31)), 1},
        {"cut stream", array(ByteView{good}.first(size - 1)), 1},
        {"huge stream size", array(patched(good, 8, UINT32_MAX)), 1},
        {"unfinished stream", array(patched(good, 8, size - 33)), -2},
        {"damaged stream", array(patched(good, size - 4, 0)), -2},
        {"oversized body", array(FlashImage(calibration, Bytes(64 * 1024 * 1024 + 1))), -2},
        {"cut record", array(FlashImage(calibration, ByteView{body}.first(67))), -3},
        {"huge gain array", array(FlashImage(calibration, patched(body, 48, UINT32_MAX))), -3},
        {"gain array elsewhere", array(FlashImage(calibration, patched(body, 44, UINT32_MAX))), -3},
        {"too few gains", array(ImageWith([](auto& flash) { flash.gainBytes.pop_back(); })), 1},
        {"huge map", array(ImageWith([](auto& flash) { flash.width = flash.height = 0xFFFF; })), 1},
        {"no width", array(ImageWith([](auto& flash) { flash.width = 0; })), 1},
        {"no height once binned", array(ImageWith([](auto& flash) { flash.height = 1; })), 1, 2},
        {"already binned", array(ImageWith([](auto& flash) { flash.binMode = 2; })), 7},
        {"unknown bin mode", array(ImageWith([](auto& flash) { flash.binMode = 3; })), 7, 3},
        {"unknown binning", array(good), 7, 0},
    };
    for (const auto& test : cases)
        for (const auto method : {&ICalibFlashConverter::FlashToKGF, &ICalibFlashConverter::FlashToZev})
        {
            long result = 0;
            EXPECT_EQ((direct.Get()->*method)(test.image, ToBstr(path), test.binning, &result), S_FALSE) << test.name;
            EXPECT_EQ(result, test.result) << test.name;
            EXPECT_FALSE(FileExists(path)) << test.name;
        }
}

TEST_F(Converter, ReportsAFileThatItCannotWriteInTheResultOnly)
{
    const _variant_t image = ToVariant(FlashImage(calibration));
    const _bstr_t nowhere = ToBstr(path + "\\missing\\file");
    long result = 0;
    EXPECT_EQ(direct->FlashToKGF(image, nowhere, 1, &result), S_OK);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(direct->FlashToZev(image, nowhere, 1, &result), S_OK);
    EXPECT_EQ(result, 4);
    EXPECT_EQ(direct->FlashToKGF(image, nowhere, 1, nullptr), E_POINTER);
}

TEST_F(Converter, LeavesTheOldFileAndNoPartOfANewOneWhenItCannotFinish)
{
    WriteTextFile(path, "the old file");
    const File inUse{path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING};
    EXPECT_EQ(Convert(kFlashToZev, FlashImage(calibration), 1), 4);
    EXPECT_EQ(Convert(kFlashToKgf, FlashImage(calibration), 1), 2);
    EXPECT_EQ(AsText(ReadWholeFile(path)), "the old file");
    EXPECT_THAT(FindFiles(path + "*"), SizeIs(1));
}

TEST_F(Converter, MakesNoImageOfAMissingOrCutZevFile)
{
    const auto expectRefusal = [&] {
        _variant_t image;
        long result = 0;
        EXPECT_EQ(direct->ZevToFlash(ToBstr(path), &image, &result), S_FALSE);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(image.vt, VT_EMPTY);
    };
    expectRefusal();
    const Bytes file = ZevOf(calibration).Write();
    WriteWholeFile(path, ByteView{file}.first(300));
    expectRefusal();
}

TEST(ConverterRegistration, IsRemovedAndMadeAgain)
{
    const Library server = Library::Load("QuellarCal.dll");
    HRESULT(WINAPI * registerServer)(), (WINAPI * unregisterServer)();
    ASSERT_TRUE(server.Bind(registerServer, "DllRegisterServer") &&
                server.Bind(unregisterServer, "DllUnregisterServer"));
    const auto expectKeys = [](bool present) {
        for (const char* key : {kProgId, "QuellarCal.CalibFlashConverter.1", "AppID\\QuellarCal.DLL",
                                "CLSID\\{D7FFE2FB-E399-4ABE-A115-3FC1767C4AC6}\\InprocServer32",
                                "TypeLib\\{54296030-8003-49D7-9F1F-889080680335}\\1.0"})
            EXPECT_EQ(bool{RegistryKey::Open(HKEY_CLASSES_ROOT, key)}, present) << key;
    };

    EXPECT_EQ(unregisterServer(), S_OK);
    expectKeys(false);
    EXPECT_EQ(registerServer(), S_OK);
    expectKeys(true);
}

} // namespace
} // namespace omvi
