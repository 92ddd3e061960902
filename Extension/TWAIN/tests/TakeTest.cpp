#include "Application.h"

#include "Common/Host/HostFolder.h"
#include "Common/Host/HostNames.h"
#include "Platform/Com.h"
#include "Platform/File.h"
#include "Platform/IniFile.h"
#include "Platform/Module.h"
#include "Platform/Text.h"
#include "Tests/Support/Imports.h"
#include "Tests/Support/Usage.h"
#include "Tests/Support/Workstation.h"

namespace omvi
{
namespace
{

using acquisition::ShownPhantom;
using testing::ElementsAre;
using testing::HasSubstr;

std::string ErrorBox(const std::string& message)
{
    return "TWAIN Error - KORVEL Intraoral X-ray: KORVEL Intraoral X-ray returned: " + message;
}

/// As ImageMagick reads them.
std::string PixelsOfFile(const std::string& folder, const std::string& name)
{
    const ShellResult result = RunShell("convert -quiet " + name + " -depth 8 gray:pixels", folder);
    return result.exitCode == 0 ? ReadTextFile(folder + "pixels") : result.output;
}

std::vector<std::string> ImagesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const WIN32_FIND_DATAA& file : FindFiles(folder + "*.tif"))
        names.push_back(file.cFileName);
    std::ranges::sort(names);
    return names;
}

class Take : public Application
{
protected:
    void SetUp() override { ASSERT_EQ(Open(), kOk); }

    Result Strip(size_t size)
    {
        buffer.assign(size, '\0');
        strip = {.Rows = 999, .Memory = {TWMF_APPOWNS | TWMF_POINTER, static_cast<TW_UINT32>(size), buffer.data()}};
        const Result result = Image(DAT_IMAGEMEMXFER, &strip);
        for (TW_UINT32 row = 0; row < strip.Rows; ++row)
            stripPixels += buffer.substr(row * strip.BytesPerRow, strip.Columns);
        return result;
    }

    std::string MemoryPixels(size_t bufferSize)
    {
        while (Strip(bufferSize) == kOk)
            EXPECT_EQ(strip.BytesWritten, strip.Rows * strip.BytesPerRow);
        return std::exchange(stripPixels, {});
    }

    std::string FilePixels()
    {
        EXPECT_EQ(SetFile(host.Folder() + "image.bmp"), kOk);
        EXPECT_EQ(Image(DAT_IMAGEFILEXFER, nullptr), kDone);
        return PixelsOfFile(host.Folder(), "image.bmp");
    }

    void Finish()
    {
        EXPECT_EQ(Pending(MSG_ENDXFER), 0);
        EXPECT_EQ(Disable(), kOk);
    }

    void ExpectNoImage(const std::vector<std::string>& expectedBoxes)
    {
        Messages();
        EXPECT_EQ(Enable(), kOk);
        EXPECT_EQ(boxes.Take(), expectedBoxes);
        EXPECT_THAT(Messages(), ElementsAre(MSG_CLOSEDSREQ));
        EXPECT_EQ(Pending(MSG_GET), 0);
        EXPECT_FALSE(host.IsAnyLibraryLoaded());
        EXPECT_EQ(Disable(), kOk);
    }

    void ExpectImage(const std::vector<std::string>& expectedBoxes = {})
    {
        EXPECT_EQ(Enable(), kOk);
        EXPECT_EQ(boxes.Take(), expectedBoxes);
        EXPECT_EQ(NativePixels(), ShownPhantom());
        Finish();
    }

    std::string ring = host.Folder() + "QmTwain\\";
    std::string buffer;
    std::string stripPixels;
    TW_IMAGEMEMXFER strip{};
};

TEST_F(Take, EitherSourceDeliversTheProcessedImageThreeWaysAndKeepsTheUnprocessedOne)
{
    host.SetAutoPost("AutoPostX=1\nFilterClassX=3");
    std::string processed = ShownPhantom();
    for (char& pixel : processed)
        pixel = static_cast<char>(static_cast<uint8_t>(pixel) / 2);

    for (const auto& [file, product, takeType, ringType] :
         {std::tuple{"QmTwainIntraoralDS.ds", std::string{"KORVEL Intraoral X-ray"}, "  XI", "  XI"},
          {"QmTwainVelthoranDS.ds", "KORVEL Velthoran X-ray", "  XP", "  X?"}})
    {
        Load(file);
        ASSERT_EQ(Open(), kOk);
        const std::function<std::string()> transfers[] = {
            [&] { return NativePixels(); }, [&] { return MemoryPixels(250); }, [&] { return FilePixels(); }};
        for (const auto& transfer : transfers)
        {
            DeleteFolder(ring);
            host.TakeCalls();
            ASSERT_EQ(Enable(), kOk);
            EXPECT_THAT(Messages(), ElementsAre(MSG_XFERREADY, MSG_CLOSEDSREQ));
            EXPECT_EQ(transfer(), processed);
            Finish();
            EXPECT_THAT(Messages(), ElementsAre(MSG_CLOSEDSREQ));
        }

        const std::string moment = Query(CAP_TIMEDATE);
        ASSERT_THAT(moment, testing::MatchesRegex("'\\d\\d\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d'"));
        const std::string date = ReplaceAll(moment.substr(1, 10), "/", "");
        const std::string time = ReplaceAll(moment.substr(12, 8), ":", "");
        EXPECT_EQ(Query(CAP_CAPTION), "'" + product + "'");
        EXPECT_THAT(host.TakeCalls("MC_Take"),
                    ElementsAre(HasSubstr("TWAIN/" + product + "/" + ReplaceAll(moment.substr(1, 10), "/", "-") +
                                          "/, }/" + takeType)));

        const std::string copy = date + "_" + time + ".tif";
        ASSERT_THAT(ImagesIn(ring), ElementsAre(copy));
        EXPECT_EQ(PixelsOfFile(ring, copy), ShownPhantom());
        EXPECT_THAT(
            ReadTextFile(ring + copy),
            testing::AllOf(HasSubstr(ringType), HasSubstr("TWAIN " + product + "@" + date + " " + time + "@" + date)));
    }
}

TEST_F(Take, IsDescribedInDotsPerInchWhateverTheUnits)
{
    TW_SETUPMEMXFER sizes{};
    const auto memorySizes = [&] {
        EXPECT_EQ(Control(DAT_SETUPMEMXFER, MSG_GET, &sizes), kOk);
        return std::vector<TW_UINT32>{sizes.MinBufSize, sizes.MaxBufSize, sizes.Preferred};
    };
    EXPECT_THAT(memorySizes(), ElementsAre(4096, 1048576, 1048576));
    ASSERT_EQ(SetOne(ICAP_UNITS, TWTY_UINT16, TWUN_PICAS), kOk);
    ASSERT_EQ(SetOne(ICAP_BITDEPTH, TWTY_UINT16, 16), kOk);
    host.Tell("XPelsPerMeter", 11811);
    ASSERT_EQ(Enable(), kOk);

    TW_IMAGEINFO info;
    const TW_IMAGEINFO expected{{300}, {1270}, 48, 32, 1, {8}, 8, FALSE, TWPT_GRAY, TWCP_NONE};
    EXPECT_EQ(Image(DAT_IMAGEINFO, &info), kOk);
    EXPECT_EQ(AsText(AsBytes(std::span{&info, 1})), AsText(AsBytes(std::span{&expected, 1})));
    EXPECT_THAT(memorySizes(), ElementsAre(4 * 48, 48 * 32, 48 * 32));
    EXPECT_EQ(Query(ICAP_XRESOLUTION), "50");
    EXPECT_EQ(Query(ICAP_YRESOLUTION), "16.667") << "1270 dpi are out of range, so 100 stay";
    EXPECT_EQ(Query(ICAP_BITDEPTH), "8");
}

TEST_F(Take, SurvivesABufferThatIsTooSmallAndAPathThatCannotBeWritten)
{
    ASSERT_EQ(Enable(), kOk);
    ASSERT_EQ(SetFile(host.Folder()), kOk);
    EXPECT_EQ(Image(DAT_IMAGEFILEXFER, nullptr), Failure(TWCC_OPERATIONERROR));
    EXPECT_EQ(Strip(47), Failure(TWCC_BADVALUE));
    EXPECT_EQ(strip.Rows, 0u);
    EXPECT_EQ(FilePixels(), ShownPhantom());
    Finish();

    ASSERT_EQ(Enable(), kOk);
    EXPECT_EQ(Strip(100), kOk);
    EXPECT_EQ(Strip(47), Failure(TWCC_BADVALUE));
    EXPECT_EQ(Strip(48), kOk);
    EXPECT_EQ(strip.YOffset, 2u);
    EXPECT_EQ(MemoryPixels(1000), ShownPhantom());
}

TEST_F(Take, InColourGoesOutRedFirstInPaddedRowsAndWithinTheGivenHandle)
{
    host.Tell("Depth", 24);
    host.Tell("Width", 3);
    host.Tell("Height", 4);
    ASSERT_EQ(Enable(), kOk);
    EXPECT_THAT(boxes.Take(), ElementsAre(ErrorBox("Writing a file failed"))) << "image files need multiples of 4";

    const GlobalBlock small{11};
    strip = {.Memory = {TWMF_APPOWNS | TWMF_HANDLE, 48, small.Get()}};
    EXPECT_EQ(Image(DAT_IMAGEMEMXFER, &strip), Failure(TWCC_BADVALUE));
    const GlobalBlock whole{48};
    strip.Memory.TheMem = whole.Get();
    EXPECT_EQ(Image(DAT_IMAGEMEMXFER, &strip), kDone);
    EXPECT_EQ(strip.BytesPerRow, 12u);
    EXPECT_EQ(AsText(whole.Lock()).substr(43), std::string_view("GB\0\0\0", 5));

    TW_IMAGEINFO info{};
    EXPECT_EQ(Image(DAT_IMAGEINFO, &info), kOk) << "a single strip leaves state 6";
    EXPECT_EQ(info.PixelType, TWPT_RGB);
    EXPECT_THAT(info.BitsPerSample, ElementsAre(8, 8, 8, 0, 0, 0, 0, 0));
    TW_HANDLE dib = &dib;
    EXPECT_EQ(Image(DAT_IMAGENATIVEXFER, &dib), Failure(TWCC_OPERATIONERROR));
    EXPECT_FALSE(dib);
    Finish();

    host.Tell("PixelBytesMissing", 1);
    ExpectNoImage({ErrorBox("Writing a file failed"), ErrorBox("Image data invalid")});
}

TEST_F(Take, Of16BitsCarriesItsWholeLookupTable)
{
    BOOL(WINAPI * setAssure8Bit)(BOOL) = nullptr;
    const Library bridge = Library::LoadFrom(ModuleFolder(source.Get()) + "hxlink.dll");
    ASSERT_TRUE(bridge.Bind(setAssure8Bit, "HXLINK_SetAssure8Bit") && setAssure8Bit(FALSE));
    ASSERT_EQ(Enable(), kOk);
    EXPECT_EQ(Query(ICAP_BITDEPTH), "16");

    GlobalBlock dib;
    ASSERT_EQ(Image(DAT_IMAGENATIVEXFER, dib.Receive()), kDone);
    const LockedBlock<uint16_t> words = dib.Lock<uint16_t>();
    ASSERT_EQ(words.size(), 20u + 65536 + 48 * 32);
    EXPECT_EQ(static_cast<char>(words[20 + words.back()] >> 8), ShownPhantom()[47]);
}

TEST_F(Take, ThatIsCancelledOrFailsGivesItsBoxAndTheNextOneWorks)
{
    host.Tell("MC_TakeImage", 1001);
    ExpectNoImage({});
    host.Tell("MC_TakeImage", 1201);
    ExpectNoImage({ErrorBox("No sensor")});
    host.Tell("MC_TakeImage", 0);
    host.Tell("MC_CheckVersion", 0);
    ExpectNoImage({"Error: Wrong version of QmModCh.dll", ErrorBox("Unspecified module error")});
    host.Tell("MC_CheckVersion", 1);
    EXPECT_FALSE(FolderExists(ring));

    ASSERT_TRUE(RefuseGlobalMemory<sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + 48 * 32>(source.Get()));
    ExpectNoImage({ErrorBox("Memory problems")});
    EXPECT_THAT(ImagesIn(ring), testing::SizeIs(1));
    EXPECT_EQ(Close(), kOk);
    Load("QmTwainIntraoralDS.ds");
    ASSERT_EQ(Open(), kOk);
    ExpectImage();
}

TEST_F(Take, CanLoadTheSourceAnewEachTimeWithoutUsingUpHandlesOrThreadSlots)
{
    const auto usageAfterTake = [this] {
        Load("QmTwainIntraoralDS.ds");
        EXPECT_EQ(Open(), kOk);
        ExpectImage();
        EXPECT_EQ(Close(), kOk);
        source.Reset();
        const DWORD firstFreeSlot = TlsAlloc();
        TlsFree(firstFreeSlot);
        return std::pair{CountKernelHandles(), firstFreeSlot};
    };
    const auto usage = usageAfterTake();
    EXPECT_EQ(usageAfterTake(), usage);
}

TEST_F(Take, IsRefusedInsideTheHostItself)
{
    static const char* program;
    ASSERT_TRUE(RedirectImport<decltype(GetModuleFileNameA)>(
        source.Get(), "GetModuleFileNameA",
        [](HMODULE, char* path, DWORD size) WINAPI -> DWORD { return std::string_view{program}.copy(path, size); }));
    program = "C:\\VANTIRO\\Vantiro.exe";
    ExpectNoImage({ErrorBox("The action requested is not supported, please use VANTIRO directly")});
    EXPECT_THAT(host.TakeCalls(), testing::IsEmpty());
    program = "C:\\vantiro.exe\\viewer.exe";
    ExpectImage();
}

TEST_F(Take, IsDeliveredAlthoughItsCopyOrItsFilterFails)
{
    const std::string serverKey = "SOFTWARE\\Classes\\CLSID\\" + GuidText(kVantiroClassId) + "\\LocalServer32";
    const std::vector<std::string> noFolder{ErrorBox("Reading a file failed"), ErrorBox("Writing a file failed")};
    RegistryKey::Create(HKEY_LOCAL_MACHINE, serverKey).WriteNumber("", 1);
    ExpectImage(noFolder);
    RegistryKey::Create(HKEY_LOCAL_MACHINE, serverKey).WriteText("", "vantiro.exe");
    ExpectImage(noFolder);
    EXPECT_THAT(ImagesIn(""), testing::Not(testing::Contains(testing::StartsWith("2"))));

    RegDeleteKeyA(HKEY_LOCAL_MACHINE, serverKey.c_str());
    host.SetAutoPost("AutoPostXI=1\nFilterClassXI=1");
    host.Tell("QGM_FilterEx", 3);
    ExpectImage({ErrorBox("Autopostprocessing failed")});
    EXPECT_THAT(ImagesIn("C:\\VANTIRO\\QmTwain\\"), testing::SizeIs(1));
}

TEST_F(Take, PushesOnlyTheOldestImageOutOfAFullRingFolder)
{
    const auto imagesAfterTake = [this](int before) {
        DeleteFolder(ring);
        CreateFolders(ring);
        // The later the name, the older the file.
        for (char name = 'a'; name < 'a' + before; ++name)
        {
            const FILETIME time{0, 30'000'000u - name};
            SetFileTime(File::Create(ring + name + ".tif").Get(), &time, &time, &time);
        }
        ExpectImage();
        std::string initials;
        for (const std::string& name : ImagesIn(ring))
            initials += name.front();
        return initials;
    };
    EXPECT_EQ(imagesAfterTake(4), "2abcd");
    EXPECT_EQ(imagesAfterTake(5), "2abcd");
    EXPECT_EQ(imagesAfterTake(10), "2abcdefghi");

    const IniFile settings{"C:\\windows\\twain_32\\Korvel\\QmTwain.ini"};
    settings.WriteInt("CIRCULARBUFFER", "BufferSize", 2);
    EXPECT_EQ(imagesAfterTake(2), "2a");
    settings.WriteInt("CIRCULARBUFFER", "BufferSize", 0);
    EXPECT_EQ(imagesAfterTake(0), "2");
    DeleteFileA(settings.Path().c_str());
}

} // namespace
} // namespace omvi
