#include "Platform/ByteReader.h"
#include "Simulators/FlashImage/FlashImage.h"
#include "Take/CalibRows.h"
#include "Tests/Support/Fuzzing.h"

#include <algorithm>
#include <cstdlib>

namespace omvi
{
namespace
{

using ctl::kCalibRowData;
using ctl::kCalibRowLength;
using ctl::RepackCalibRows;

std::vector<uint16_t> WordsOf(ByteView bytes)
{
    return ByteReader{bytes}.ReadArray<uint16_t>(bytes.size() / sizeof(uint16_t));
}

/// The words as the device may send them, damaged or not.
void Receive(ByteView input)
{
    const std::vector<uint16_t> received = WordsOf(input);
    std::vector<uint16_t> words = received;
    const bool whole = !RepackCalibRows(words);

    // Whatever lies behind the data of the whole rows stays as it was, also when a row is damaged.
    const size_t rows = words.size() / kCalibRowLength;
    const size_t dataWords = rows * kCalibRowData;
    if (!std::equal(words.begin() + dataWords, words.end(), received.begin() + dataWords))
        std::abort();

    // Rows that were taken are what the device makes of their data, but that it ends the last one with another mark.
    if (!whole || rows == 0)
        return;
    const std::vector<uint16_t> sent = phantom::FlashRows(ToBytes(AsBytes(std::span{words}.first(dataWords))));
    if (sent.size() != rows * kCalibRowLength || !std::equal(sent.begin(), sent.end() - 1, received.begin()))
        std::abort();
}

/// Any flash memory that the device reads out comes back whole.
void RoundTrip(ByteView flash)
{
    std::vector<uint16_t> words = phantom::FlashRows(ToBytes(flash));
    if (RepackCalibRows(words) || !std::ranges::equal(AsBytes(words).first(flash.size()), flash))
        std::abort();
}

/// Three rows whose data words count from 1000 on.
std::vector<uint16_t> ThreeRows()
{
    std::vector<uint16_t> data(3 * kCalibRowData);
    std::ranges::generate(data, [value = uint16_t{1000}]() mutable { return value++; });
    return phantom::FlashRows(ToBytes(AsBytes(data)));
}

} // namespace

std::vector<Bytes> FuzzSeeds()
{
    const Bytes flash = phantom::FlashImage(phantom::MakeSensor(16, 16));
    std::vector<Bytes> seeds{ToBytes(AsBytes(ThreeRows())), ToBytes(AsBytes(phantom::FlashRows(flash))), flash};
    // A frame that ends too early, a wrong end mark and a wrong row number.
    for (const auto& [position, word] : {std::pair{513, 0x9180}, {1541, 7}, {514, 5}})
    {
        std::vector<uint16_t> words = ThreeRows();
        words[position] = word;
        seeds.push_back(ToBytes(AsBytes(words)));
    }
    return seeds;
}

void Fuzz(ByteView input)
{
    Receive(input);
    RoundTrip(input);
}

} // namespace omvi
