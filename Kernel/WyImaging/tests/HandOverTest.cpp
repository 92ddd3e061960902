#include "Common/Host/Vantiro.h"
#include "Platform/File.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Tests/Support/Waiting.h"
#include "WyImaging.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using testing::ElementsAre;

class HandOver : public testing::Test
{
protected:
    HandOver()
    {
        m_image.CreateTestImage(1000, 800, 8);
        m_image.SetClassicTakeType("36XI");
    }

    HRESULT Place(bool reuse = false) { return CWyImagePM::CreateImage(m_image, reuse, nullptr, nullptr, nullptr); }

    host::ImageWindow Window(size_t index)
    {
        return m_host.With([&](host::HostState& state) { return state.windows.at(index); });
    }

    host::SimulatedHost m_host;
    CWyImage m_image;
};

TEST_F(HandOver, ANewWindowIsFittedToTheExamAndGetsPixelsAndTexts)
{
    m_host.With([](host::HostState& state) { state.examIsOpen = false; });
    m_image.SetTitle("12:00:00");
    m_image.SetSW("ABC", "2.1");
    m_image.SetDoseValues("7 mGy");
    ComPtr<IDispatch> window;
    ComPtr<IDispatch> object;
    ASSERT_EQ(CWyImagePM::CreateImage(m_image, FALSE, nullptr, &window, &object), S_OK);
    EXPECT_TRUE(window && object);

    EXPECT_THAT(m_host.Calls("Exam.CreateImageWindow"), ElementsAre(ElementsAre("0", "0", "900", "600", "none")));
    EXPECT_THAT(m_host.Calls("Image.NamedText"), ElementsAre(ElementsAre("WyDoseValues", "7 mGy")));
    EXPECT_EQ(m_host.Calls("Exam.Refresh").size(), 1u);
    EXPECT_EQ(Window(0).zoom, 2);
    EXPECT_EQ(Window(0).title, "12:00:00");
    host::Image placed = m_host.Images().at(0);
    EXPECT_TRUE(AsText(placed.pixels) == AsText(m_image.Pixels()));
    EXPECT_EQ(placed.properties["Region"] + placed.properties["Kind"], "36XI");
    EXPECT_EQ(placed.properties["Software"], "ABC|2.1|.|.|.|.|0|0");
}

TEST_F(HandOver, AGivenExamAndRectangleAreUsed)
{
    ASSERT_EQ(
        CWyImagePM::CreateImage(m_image, FALSE, GetVantiroExam(false).Object(), nullptr, nullptr, 10, 20, 300, 200),
        S_OK);
    EXPECT_THAT(m_host.Calls("Exam.CreateImageWindow"), ElementsAre(ElementsAre("10", "20", "300", "200", "none")));
    EXPECT_THAT(m_host.Calls("Window.SetVisibleArea"), ElementsAre(ElementsAre("0", "0", "1000", "800")));
    EXPECT_THAT(m_host.Calls("Window.SetZoom"), ElementsAre(ElementsAre("1", "5", "1")));
}

TEST_F(HandOver, AnImageThatTheHostCannotShowIsRefused)
{
    m_image = CWyImage{750, 500, 8};
    EXPECT_EQ(Place(), E_INVALIDARG);
    EXPECT_THAT(m_host.Calls("Exam.CreateImageWindow"), testing::IsEmpty());
    m_image = CWyImage{4, 4, 24};
    EXPECT_EQ(Place(), E_INVALIDARG);
    EXPECT_THAT(m_host.Images(), testing::IsEmpty());
}

TEST_F(HandOver, OnlyAnEmptyWindowOfTheSameKindIsReused)
{
    m_host.With([](host::HostState& state) {
        state.windows = {{.area{0, 0, 300, 300}, .kind = "xi"}, {.kind = "XP"}};
        state.selectedWindow = 0;
    });
    ASSERT_EQ(Place(true), S_OK);
    EXPECT_EQ(Window(0).zoom, 4);
    EXPECT_THAT(m_host.Calls("Exam.CreateImageWindow"), testing::IsEmpty());

    ASSERT_EQ(Place(true), S_OK);
    m_host.With([](host::HostState& state) { state.selectedWindow = 1; });
    ASSERT_EQ(Place(true), S_OK);
    EXPECT_EQ(m_host.Calls("Exam.CreateImageWindow").size(), 2u);
    EXPECT_FALSE(Window(1).image);
}

TEST_F(HandOver, AHostThatDoesNotTakeTheImageIsNeverASuccess)
{
    const struct
    {
        const char* member;
        HRESULT answer, expected;
    } kCases[] = {
        {"Window.CreateImage", S_OK, E_FAIL},
        {"Window.CreateImage", E_OUTOFMEMORY, E_OUTOFMEMORY},
        {"Exam.CreateImageWindow", S_OK, E_FAIL},
        {"Exam.CreateImageWindow", E_ACCESSDENIED, E_ACCESSDENIED},
    };
    for (const auto& refusal : kCases)
    {
        m_host.Refuse(refusal.member, {refusal.answer});
        EXPECT_EQ(Place(), refusal.expected) << refusal.member;
    }
    m_host.Refuse("Exam.CreateImageWindow", {.raised = true});
    EXPECT_THROW(Place(), ComError);
}

TEST_F(HandOver, TheConstancyWindowIsToldOfItsFile)
{
    m_image.SetDoseValues("7 mGy");
    ASSERT_EQ(CWyImageQmConst::TransferToQmConst(m_image, "page", ""), S_OK);
    const auto commands = [&] { return m_host.With([](host::HostState& state) { return state.constancyCommands; }); };
    WaitUntil("the command", [&] { return !commands().empty(); });
    EXPECT_EQ(commands()[0].id, kConstancyImageCommand);
    EXPECT_EQ(commands()[0].path, TempFolder() + "qmtrans.tif");
    CWyImage loaded;
    ASSERT_EQ(CWyFileTIFF::Load(commands()[0].path, loaded), S_OK);
    EXPECT_TRUE(loaded == m_image);
    EXPECT_EQ(loaded.GetDoseValues(), "") << "the constancy test gets no extension";

    const char unwritable[] = "C:\\missing\\a.tif";
    EXPECT_EQ(CWyImageQmConst::TransferToQmConst(m_image, "page", unwritable), E_FAIL);
    EXPECT_EQ(GlobalFindAtomA(unwritable), 0);

    // An atom holds at most 255 characters; the window could not learn of such a file.
    const std::string folder = TempFolder();
    const std::string unnamable = folder + std::string(256 - folder.size(), 'a') + ".tif";
    EXPECT_EQ(CWyImageQmConst::TransferToQmConst(m_image, "page", unnamable), E_FAIL);
}

TEST(HandOverWithoutHost, Fails)
{
    CWyImage image{4, 4, 8};
    EXPECT_EQ(CWyImagePM::CreateImage(image, FALSE, nullptr, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(CWyImageQmConst::TransferToQmConst(image, "", ""), E_FAIL);
}

} // namespace
} // namespace omvi
