#include "Platform/Encoding.h"
#include "Platform/File.h"
#include "Tests/Support/Workstation.h"
#include "WyImaging.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

class ImageFile : public testing::Test
{
protected:
    ImageFile() { m_image.CreateTestImage(8, 4, 16); }

    const std::string m_path = ScratchFolder() + "image.tif";
    CWyImage m_image;
    CWyImage m_loaded;
};

TEST_F(ImageFile, ARawFileLoadsInAllThreeWays)
{
    m_image.SetComment("abc");
    ASSERT_EQ(CWyFileIMG::Save(m_path.c_str(), m_image), S_OK);
    EXPECT_EQ(ReadTextFile(m_path).substr(0, 14), std::string("IM\xFF\0\x08\0\x04\0\0\0\0\0\x02\0", 14));

    ASSERT_EQ(CWyFileIMG::Load(m_path.c_str(), m_loaded), S_OK);
    EXPECT_TRUE(m_loaded == m_image);
    EXPECT_EQ(m_loaded.GetComment(), "abc" + std::string(252, ' '));

    ASSERT_EQ(CWyFileIMG::Load(m_path.c_str(), 16, 4, 8, m_loaded), S_OK);
    EXPECT_EQ(AsText(m_loaded.Pixels()), AsText(m_image.Pixels()));

    ASSERT_EQ(CWyFileIMG::Load(m_path.c_str(), 8, 4, 16, m_loaded, 64 + 255), S_OK);
    EXPECT_TRUE(m_loaded == m_image);
    EXPECT_EQ(CWyFileIMG::Load(m_path.c_str(), 8, 4, 16, m_loaded, 64), E_FAIL);
    EXPECT_EQ(CWyFileIMG::Load(m_path.c_str(), 8, 4, 16, m_loaded, -1), E_FAIL);
}

TEST_F(ImageFile, ACutOrLyingRawFileLeavesAnEmptyImage)
{
    ASSERT_EQ(CWyFileIMG::Save(m_path.c_str(), m_image), S_OK);
    const std::string good = ReadTextFile(m_path);
    for (const std::string& bad :
         {std::string{}, good.substr(0, 63), good.substr(0, 100), good.substr(0, good.size() - 1),
          std::string{good}.replace(4, 4, "\xFF\xFF\xFF\xFF"), std::string{good}.replace(12, 1, "\x01")})
    {
        WriteTextFile(m_path, bad);
        m_loaded = m_image;
        EXPECT_EQ(CWyFileIMG::Load(m_path.c_str(), m_loaded), E_FAIL) << bad.size();
        EXPECT_TRUE(m_loaded == CWyImage{});
    }
}

TEST_F(ImageFile, WhatTheRawFormatCannotHoldDoesNotTouchTheFile)
{
    WriteTextFile(m_path, "old");
    for (const CWyImage& image : {CWyImage{}, CWyImage{4, 4, 24}, CWyImage{65536, 1, 8}})
        EXPECT_EQ(CWyFileIMG::Save(m_path.c_str(), image), E_FAIL);
    EXPECT_EQ(ReadTextFile(m_path), "old");
}

TEST_F(ImageFile, AnOemFileLoadsBackWithItsTexts)
{
    for (const WORD bitCount : {8, 16, 24})
    {
        m_image.CreateTestImage(8, 4, bitCount);
        m_image.SetClassicTakeType("36XI");
        m_image.SetHW(ToOem(Ansi("Gerät")));
        m_image.SetXRayParam("WH,1 ");
        m_image.SetComment("a comment");
        m_image.SetDoseValues("7 mGy");
        ASSERT_EQ(CWyImageOEM::TransferImageToFile(m_image, "page", m_path), S_OK);

        ASSERT_EQ(CWyFileTIFF::Load(m_path, m_loaded), S_OK);
        EXPECT_TRUE(m_loaded == m_image) << bitCount;
        EXPECT_EQ(m_loaded.GetClassicTakeType(), "36XI");
        EXPECT_EQ(m_loaded.GetHW(), Ansi("Gerät"));
        EXPECT_TRUE(m_loaded.WarnHighDose());
        EXPECT_EQ(m_loaded.GetComment(), "a comment");
        EXPECT_EQ(m_loaded.GetDoseValues(), "7 mGy");
    }
}

TEST_F(ImageFile, AnOemFileThatIsInUseIsNotRead)
{
    ASSERT_EQ(CWyImageOEM::TransferImageToFile(m_image, "page", m_path), S_OK);
    {
        // The file can be read, but the image file library opens only what no other program has open.
        const File reader{m_path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING};
        m_loaded = m_image;
        EXPECT_EQ(CWyFileTIFF::Load(m_path, m_loaded), E_FAIL);
        EXPECT_TRUE(m_loaded == CWyImage{});
    }
    {
        const File owner{m_path, GENERIC_READ, 0, OPEN_EXISTING};
        EXPECT_EQ(CWyFileTIFF::Load(m_path, m_loaded), E_ACCESSDENIED);
    }
    EXPECT_EQ(CWyFileTIFF::Load(ScratchFolder(), m_loaded), E_ACCESSDENIED);
    EXPECT_EQ(CWyFileTIFF::Load(m_path, m_loaded), S_OK);
}

TEST_F(ImageFile, AFailedOemWriteLeavesNoEarlierImage)
{
    WriteTextFile(m_path, "the last patient");
    EXPECT_EQ(CWyFileTIFF::Load(m_path, m_loaded), E_FAIL);
    CWyImage unfit{6, 6, 8};
    EXPECT_EQ(CWyImageOEM::TransferImageToFile(unfit, "", m_path), E_FAIL);
    EXPECT_EQ(CWyFileTIFF::Load(m_path, m_loaded), E_ACCESSDENIED);
}

} // namespace
} // namespace omvi
