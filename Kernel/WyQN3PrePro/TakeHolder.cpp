#include "TakeHolder.h"

#include "Common/Image/GreyHeader.h"
#include "Platform/Text.h"

#include "Orientation.h"
#include "QmUtil.h"
#include "SensorModel.h"

namespace omvi::prepro
{
namespace
{

constexpr uint32_t kBinningCode = 11; // "22" stands for 2 x 2

/// One entry of a take string; none for a blank value.
std::string Entry(std::string_view key, std::string_view value)
{
    value = TrimLeft(value);
    return value.empty() ? "" : std::string{key} + "," + std::string{value} + " ";
}

std::string CorrectionFlagsEntry(uint32_t flags)
{
    return Entry("X", Format("0x%4.4x", flags));
}

void Append(std::span<char> field, const std::string& entry)
{
    SetFieldText(field, std::string{FieldText(field)} + entry);
}

} // namespace

CTakeHolder::CTakeHolder(tagTAKE& take) : m_take{take}
{
    if (IsDate(take.Year, take.Month, take.Day, FALSE))
        return;
    WORD year = 0; // the record's own is not aligned
    GetActTimeDate(&year, &take.Month, &take.Day, &take.Hour, &take.Minute, &take.Second);
    take.Year = year;
}

uint32_t CTakeHolder::GetToothCode() const
{
    return prepro::GetToothCode(FieldText(m_take.ClassicTakeType));
}

void CTakeHolder::FillTexts(const QN3IMAGEDATA& record)
{
    if (!IsIntraoral(FieldText(m_take.ClassicTakeType)))
        SetFieldText(m_take.ClassicTakeType, "  XI");
    SetFieldText(m_take.XRayParam, Entry("C", record.serialNumber));
    const std::string binnings = Format("%u,%u", record.hardBinning * kBinningCode, record.softBinning * kBinningCode);
    SetFieldText(m_take.AutoCorr, Entry("V", "1") + Entry("N", binnings));
    SetFieldText(m_take.HW, SensorModelOf(record.sensorType).hardwareText);
}

void CTakeHolder::AppendLutDescription(std::string_view description)
{
    // Without the flags, which come last, the callers would warn of a missing calibration.
    const size_t room = sizeof m_take.AutoCorr - 1 - FieldText(m_take.AutoCorr).size() - CorrectionFlagsEntry(0).size();
    Append(m_take.AutoCorr, Entry("K", description.substr(0, room - std::string_view{"K, "}.size())));
}

void CTakeHolder::AppendCorrectionFlags(uint32_t flags)
{
    Append(m_take.AutoCorr, CorrectionFlagsEntry(flags));
}

void CTakeHolder::MarkLowDose()
{
    Append(m_take.XRayParam, Entry("WL", "1"));
}

void CTakeHolder::MarkHighDose()
{
    Append(m_take.XRayParam, Entry("WH", "1"));
}

LockedBlock<std::byte> CTakeHolder::AllocateBitmap(uint32_t width, uint32_t height, uint16_t bitCount,
                                                   int32_t pixelsPerMeter)
{
    FreeTakeHandles(m_take);
    GlobalBlock header = GreyHeaderBlock(width, height, bitCount, pixelsPerMeter, pixelsPerMeter);
    GlobalBlock bits{size_t{width} * height * (bitCount / 8)};
    m_take.hHeader = header.Release();
    m_take.hBits = bits.Release();
    return LockedBlock<std::byte>{m_take.hBits};
}

std::string CommentOf(const tagTAKE& take)
{
    return std::string{FieldText(LockedBlock<char>{take.hComment})};
}

} // namespace omvi::prepro
