#include "Drivers/OmbrikUSB/tests/OmbrikFixture.h"
#include "Platform/File.h"
#include "Platform/SafeArray.h"
#include "Simulators/Phantom/Sensor.h"
#include "Tests/Support/Workstation.h"

#include "OmbrikUSB.h"

namespace omvi::client
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

enum Key : long
{
    kColumns,
    kRows,
    kPixels,
};

class Calibration : public OmbrikFixture
{
protected:
    static constexpr size_t kCount = kWidth * kHeight;

    template <class Element>
    static _variant_t Filled(VARTYPE type, Element value, size_t width = kWidth)
    {
        return MakeArray(type, {width, kHeight}, AsBytes(std::vector<Element>(kCount, value)));
    }

    long Build(const _variant_t& images)
    {
        mean.Clear();
        EXPECT_EQ(creator->Initialize(images, &mean, &result), S_OK);
        return result;
    }

    std::vector<int> Blemishes(Key key)
    {
        _variant_t list;
        EXPECT_EQ(creator->GetBlemish(key, &list, &result), S_OK);
        return ArrayView::Of(list).CopyAs<int>();
    }

    void SaveForTheSensor()
    {
        const std::string folder = ScratchFolder();
        EditDocument(sensor, ACQUISITION_INFO, {{"calibration_file_path", folder}, {"acquire_12_bits", "1"}});
        const Dispatch lateBound{creator.Get()};
        path = lateBound.Call<std::string>(2001, "C:\\Ignored", "02000123");
        EXPECT_EQ(path, folder + "102000123.KGF");
        EXPECT_EQ(lateBound.Call<long>(2005, path), 0);
    }

    const ComPtr<ICalibCreator> creator = Query<ICalibCreator>(sensor.Get());
    _variant_t mean;
    long result = -99;
    std::string path;
};

TEST_F(Calibration, FlatFieldsGiveThePlantedDefectsAndAFileThatCorrects)
{
    phantom::Sensor model = phantom::MakeSensor(kWidth, kHeight, "02000123");
    model.noise = 0;
    const phantom::Frame flatField = phantom::Expose(model, phantom::Flat(kWidth, kHeight, 2000));
    Arm();
    AskForRawImages(sensor);
    std::vector<uint16_t> stack;
    for (const int offset : {0, 2, 1})
    {
        phantom::Frame shot = flatField;
        for (uint16_t& pixel : shot.pixels)
            pixel = static_cast<uint16_t>(std::min(pixel + offset, 4095));
        std::ranges::copy(Take(shot).frame.pixels, std::back_inserter(stack));
    }

    ASSERT_EQ(Build(MakeArray(VT_I2, {kWidth, kHeight, 3}, AsBytes(stack))), 0);
    EXPECT_EQ(mean.vt, VT_ARRAY | VT_I2);
    EXPECT_EQ(FrameOf(mean).At(0, 0), flatField.At(0, 0) + 1);
    EXPECT_EQ(Blemishes(kColumns), model.deadColumns);
    EXPECT_EQ(Blemishes(kRows), model.deadRows);
    EXPECT_EQ(Blemishes(kPixels), model.deadPixels);

    SaveForTheSensor();
    EXPECT_THAT(std::string{AsText(ReadWholeFile(path))},
                testing::AllOf(testing::HasSubstr("02000123"), testing::HasSubstr("Ombrik 2.0.41")));
    EditDocument(sensor, ACQUISITION_INFO, {{"calibrate_gain", "1"}, {"calibrate_blemish", "1"}});
    const Image corrected = Take(flatField);
    EXPECT_EQ(std::pair(corrected.outcome, corrected.result), std::pair(S_OK, 2L + 4 + 8 + 16));
    const auto [darkest, brightest] = std::ranges::minmax(corrected.frame.pixels);
    EXPECT_GT(darkest, 1500);
    EXPECT_LE(brightest - darkest, 3);
}

TEST_F(Calibration, EditedGainsAndBlemishesAreSavedAppliedAndReadBack)
{
    ASSERT_EQ(Build(Filled<uint8_t>(VT_UI1, 100)), 0);
    EXPECT_EQ(mean.vt, VT_ARRAY | VT_I1);
    EXPECT_EQ(creator->SetGainFactors(Filled(VT_R4, 1.5f), &result), S_OK);
    _variant_t columns = MakeArray(VT_I4, {2}, AsBytes(std::array{7, 3}));
    columns.parray->rgsabound[0].lLbound = 5;
    EXPECT_EQ(creator->SetBlemish(kColumns, columns, &result), S_OK);

    _variant_t image = Filled<uint8_t>(VT_UI1, 100);
    ArrayView::Of(image).As<uint8_t>()[7] = 0;
    EXPECT_EQ(creator->Calibrate(&image, &result), S_FALSE);
    SaveForTheSensor();
    EXPECT_EQ(Dispatch{creator.Get()}.Call<long>(2010, ByRef{image}), 2 + 4);
    EXPECT_TRUE(FrameOf(image) == phantom::Flat(kWidth, kHeight, 150));

    _variant_t gains;
    EXPECT_EQ(Build(_variant_t{5L}), 1);
    EXPECT_EQ(creator->GetGainFactors(&gains, &result), S_FALSE);
    EXPECT_EQ(result, 101);
    EXPECT_EQ(creator->SetBlemish(kColumns, _variant_t{}, &result), S_FALSE);
    EXPECT_THAT(Blemishes(kColumns), IsEmpty());

    EXPECT_EQ(Dispatch{creator.Get()}.Call<long>(2006, path), 0);
    EXPECT_EQ(creator->GetGainFactors(&gains, &result), S_OK);
    EXPECT_EQ(ArrayView::Of(gains).CopyAs<float>(), std::vector(kCount, 1.5f));
    EXPECT_THAT(Blemishes(kColumns), ElementsAre(7, 3));

    // Images that cannot be averaged still make the creator, which takes the read gains with it when it goes.
    EXPECT_EQ(Build(Filled<int32_t>(VT_I4, 1000)), -1);
    EXPECT_EQ(Build(_variant_t{5L}), 1);
    EXPECT_EQ(creator->GetGainFactors(&gains, &result), S_FALSE);
}

TEST_F(Calibration, ASerialThatWouldLeadOutOfTheFolderGivesNoFileName)
{
    EditDocument(sensor, ACQUISITION_INFO, {{"calibration_file_path", ScratchFolder()}});
    const Dispatch lateBound{creator.Get()};
    for (const char* serial : {"\\..\\..\\02000123", "/../../02000123", "02000123:hidden"})
    {
        const std::string path = lateBound.Call<std::string>(2001, "", serial);
        EXPECT_EQ(path, "") << serial;
        EXPECT_EQ(lateBound.Call<long>(2005, path), 1) << "there is nothing to save to";
    }
}

TEST_F(Calibration, UpdateBlemishAddsTheZerosOfAFittingImageWithoutChangingIt)
{
    const _variant_t image = Filled<uint16_t>(VT_I2, 900);
    ArrayView::Of(image).As<uint16_t>()[200] = 0;
    creator->UpdateBlemish(image, &result);
    EXPECT_THAT(Blemishes(kPixels), IsEmpty());

    ASSERT_EQ(Build(Filled<uint16_t>(VT_I2, 1000)), 0);
    creator->SetBlemish(kPixels, MakeArray(VT_I4, {3}, AsBytes(std::array{-5, 1 << 30, 9})), &result);
    creator->UpdateBlemish(Filled<uint16_t>(VT_I2, 0, kWidth - 1), &result);
    creator->UpdateBlemish(Filled<int32_t>(VT_I4, 0), &result);
    creator->UpdateBlemish(image, &result);
    EXPECT_THAT(Blemishes(kPixels), ElementsAre(9, 200, 1 << 30, -5));
    EXPECT_EQ(FrameOf(image).pixels[9], 900);
}

TEST_F(Calibration, ArraysOfTheWrongShapeOrElementSizeChangeNothing)
{
    EXPECT_EQ(creator->Initialize(_variant_t{}, &mean, &result), S_FALSE);
    EXPECT_EQ(result, -99);
    EXPECT_EQ(Build(Filled<int32_t>(VT_I4, 1000)), -1);
    EXPECT_EQ(Build(MakeArray(VT_I2, {kWidth, kHeight, 0}, {})), -1);
    ASSERT_EQ(Build(Filled<uint16_t>(VT_I2, 1000)), 0);

    for (_variant_t gains : {Filled<uint8_t>(VT_UI1, 1), Filled(VT_R4, 1.f, 2)})
        EXPECT_EQ(creator->SetGainFactors(gains, &result), S_FALSE);
    for (_variant_t image : {Filled<int32_t>(VT_I4, 1), Filled<uint16_t>(VT_I2, 1, 2)})
    {
        EXPECT_EQ(creator->Calibrate(&image, &result), S_FALSE);
        EXPECT_EQ(result, 101);
    }

    creator->SetBlemish(kRows, MakeArray(VT_I4, {1}, AsBytes(std::array{4})), &result);
    for (_variant_t list : {MakeArray(VT_I2, {2}, {}), Filled<int32_t>(VT_I4, 1), _variant_t{5L}})
        EXPECT_EQ(creator->SetBlemish(kRows, list, &result), S_FALSE);
    EXPECT_THAT(Blemishes(kRows), ElementsAre(4));
    EXPECT_THAT(Blemishes(Key{3}), IsEmpty());

    EXPECT_EQ(creator->SetBlemish(kRows, MakeArray(VT_I4, {0}, {}), &result), S_OK) << "an empty list is a list";
    EXPECT_THAT(Blemishes(kRows), IsEmpty());
}

} // namespace
} // namespace omvi::client
