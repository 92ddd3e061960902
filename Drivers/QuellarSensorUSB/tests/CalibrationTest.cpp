#include "Platform/File.h"
#include "Platform/SafeArray.h"
#include "Simulators/FlashImage/FlashImage.h"
#include "tests/QuellarFixture.h"

namespace omvi::client
{
namespace
{

using namespace testing;

constexpr DISPID kReadCalibHeader = 1;
constexpr DISPID kReadCalib = 2;
constexpr DISPID kFlashToKgf = 2004;

constexpr long kHeaderSize = 32;
constexpr long kUntouched = -1;

/// Bytes that count up, and whose header announces `sizeCalibData` more.
Bytes ImageAnnouncing(uint32_t sizeCalibData)
{
    Bytes image(2000);
    std::ranges::generate(image, [next = 0]() mutable { return static_cast<std::byte>(next++ % 251); });
    std::ranges::copy(AsBytes(std::array{sizeCalibData}), image.begin() + 8);
    return image;
}

Bytes BytesOf(const VARIANT& array)
{
    EXPECT_EQ(array.vt, VT_ARRAY | VT_I1);
    return ToBytes(ArrayView::Of(array).bytes);
}

class Calibration : public QuellarFixture
{
protected:
    void ExpectAFailedReadOut()
    {
        _variant_t image;
        long size = kUntouched;
        EXPECT_EQ(As<IQuellarCalib>()->ReadCalib(&image, &size), E_FAIL);
        EXPECT_EQ(std::tie(image.vt, size), std::tuple(VT_EMPTY, kUntouched));
    }

    /// Late-bound, as the acquisition library calls it.
    _variant_t Read(DISPID method)
    {
        _variant_t array;
        long size = kUntouched;
        Dispatch{As<IQuellarCalib>().Get()}.Call(method, ByRef{array}, ByRef{size});
        EXPECT_EQ(size, std::ssize(BytesOf(array)));
        return array;
    }

    const std::string folder = ScratchFolder();
};

TEST_F(Calibration, IsReadOutConvertedAndAppliedSoThatAFlatExposureComesBackFlat)
{
    Start(sensor, folder);
    const Bytes stored = phantom::FlashImage(model);
    EXPECT_EQ(BytesOf(Read(kReadCalibHeader)), ToBytes(ByteView{stored}.first(kHeaderSize)));
    const _variant_t flash = Read(kReadCalib);
    ASSERT_EQ(BytesOf(flash), stored);
    const Dispatch converter = Dispatch::Create("QuellarCal.CalibFlashConverter");
    ASSERT_EQ(converter.Call<long>(kFlashToKgf, flash, folder + "1" + model.serial + ".KGF", short{1}), 0);

    phantom::Sensor noiseless = model;
    noiseless.noise = 0;
    const phantom::Frame raw = phantom::Expose(noiseless, phantom::Flat(model.width, model.height, 3000));
    const auto isFlat = Each(AllOf(Gt(2950), Lt(3050)));
    ASSERT_THAT(raw.pixels, Not(isFlat));
    device.Expose(raw);
    const Image image = ReadImage(sensor);
    EXPECT_EQ(std::tie(image.outcome, image.result), std::tuple(S_OK, 2 | 4 | 8 | 16));
    EXPECT_THAT(image.frame.pixels, AllOf(SizeIs(raw.pixels.size()), isFlat));
}

TEST_F(Calibration, ThatIsMissingLeavesTheImageUncorrectedAndSaysSo)
{
    Start(sensor, folder);
    device.ExposePhantom();
    const Image image = ReadImage(sensor);
    EXPECT_EQ(std::tie(image.outcome, image.result), std::tuple(HRESULT(0x80040203), 8 | 16));
    EXPECT_EQ(image.frame, phantom::Expose(model));
}

TEST_F(Calibration, ComesInWholeBlocksAndIsCutToItsSize)
{
    Start(sensor);
    for (const auto& [sizeCalibData, blocks] : {std::pair{32U, 1U}, {992U, 1U}, {1024U, 2U}})
    {
        const Bytes stored = ImageAnnouncing(sizeCalibData);
        device.SetCalibrationImage(stored);
        device.TakeRequests();
        EXPECT_EQ(BytesOf(Read(kReadCalib)), ToBytes(ByteView{stored}.first(kHeaderSize + sizeCalibData)));
        EXPECT_EQ(device.TakeRequests(), (Requests{{4, 101, 0}, {4, 101, blocks * 1028}}));
    }
}

TEST_F(Calibration, OfAnImpossibleSizeIsNotAskedFor)
{
    Start(sensor);
    for (const uint32_t sizeCalibData : {31U, 64U * 1024 * 1024 + 1, 0xFFFFFFFF})
    {
        device.SetCalibrationImage(ImageAnnouncing(sizeCalibData));
        device.TakeRequests();
        ExpectAFailedReadOut();
        EXPECT_EQ(device.TakeRequests(), (Requests{{4, 101, 0}}));
    }
}

TEST_F(Calibration, ThatBreaksOffIsAFailureAndTheNextTakeWorks)
{
    Start(sensor);
    device.Inject(4, 101, Fault::ShortAnswer, 1, 1);
    ExpectAFailedReadOut();

    device.Inject(4, 101, Fault::RefuseRequest);
    _variant_t header;
    long size = kUntouched;
    EXPECT_EQ(As<IQuellarCalib>()->ReadCalibHeader(&header, &size), E_FAIL);
    EXPECT_EQ(size, 0);
    ExpectATake();
}

} // namespace
} // namespace omvi::client
