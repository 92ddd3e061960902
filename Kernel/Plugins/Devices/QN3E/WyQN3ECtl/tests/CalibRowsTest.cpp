#include "Take/CalibRows.h"

#include <gtest/gtest.h>

#include <numeric>

namespace omvi::ctl
{
namespace
{

/// Three rows whose data words count from 1000 on.
std::vector<uint16_t> ThreeRows()
{
    std::vector<uint16_t> words;
    for (uint16_t row = 0, value = 1000; row < 3; ++row)
    {
        words.push_back(row);
        std::generate_n(std::back_inserter(words), 512, [&] { return value++; });
        words.push_back(0x6E40);
    }
    return words;
}

TEST(CalibRows, TheDataMovesToTheFrontAndTheTailStays)
{
    std::vector<uint16_t> words = ThreeRows();
    std::vector<uint16_t> expected = words;
    std::iota(expected.begin(), expected.begin() + 1536, uint16_t{1000});

    EXPECT_EQ(RepackCalibRows(words), std::nullopt);
    EXPECT_EQ(words, expected);
}

TEST(CalibRows, ADamagedRowIsNamed)
{
    const std::tuple<size_t, uint16_t, std::optional<std::string>> cases[] = {
        {1541, 0x9180, std::nullopt},
        {1541, 7, "Calibdata:  Wrong M4T_QN3E_FRAME_END_ID 7"},
        {513, 0x9180, "Calibdata: (iForCounter+1)=1 ; m_uwRows=3"},
        {514, 5, "Calibdata: Wrong row number 5 (iForCounter = 1)"},
    };
    for (const auto& [position, word, problem] : cases)
    {
        std::vector<uint16_t> words = ThreeRows();
        words[position] = word;
        EXPECT_EQ(RepackCalibRows(words), problem);
    }
}

} // namespace
} // namespace omvi::ctl
