#include "Wire.h"

#include "QmNetData.h"

#include <algorithm>
#include <cstring>

namespace omvi
{
namespace
{

using enum CQmNetDataItem::QmnetDataType;

template <class T>
ByteView BytesOf(const T& value)
{
    return std::as_bytes(std::span{&value, 1});
}

template <class T>
T ValueOf(const Bytes& bytes)
{
    std::array<std::byte, sizeof(T)> raw;
    std::copy_n(bytes.begin(), raw.size(), raw.begin());
    return std::bit_cast<T>(raw);
}

template <class T>
std::vector<T> ElementsOf(const Bytes& bytes)
{
    std::vector<T> elements(bytes.size() / sizeof(T));
    std::ranges::copy(bytes, reinterpret_cast<std::byte*>(elements.data()));
    return elements;
}

std::vector<uint16_t> CopyStringToWchar(std::string_view text)
{
    std::vector<uint16_t> units(text.size());
    std::ranges::transform(text, units.begin(), [](char c) { return static_cast<unsigned char>(c); });
    return units;
}

/// A device may pad a text with zeros; the first one ends it.
std::string CopyWcharToString(const std::vector<uint16_t>& units)
{
    std::string text(units.size(), '\0');
    std::ranges::transform(units, text.begin(), [](uint16_t unit) { return static_cast<char>(unit); });
    return std::string{FieldText(text)};
}

} // namespace

CQmNetDataItem::CQmNetDataItem() = default;
CQmNetDataItem::~CQmNetDataItem() = default;

CQmNetDataItem::CQmNetDataItem(QmnetDataType type, uint32_t count, uint32_t maxLength)
    : m_type{type}, m_maxLength{maxLength}
{
    const WireForm& form = WireFormOf(type);
    if (type == Group)
        m_template = CQmNetData::NewGroupTemplate();
    else if (type != None)
        m_value.resize((form.fixedCount != 0 ? form.fixedCount : count) * form.elementSize);
}

CQmNetDataItem::CQmNetDataItem(const CQmNetDataItem& other)
{
    Assign(other);
}

CQmNetDataItem& CQmNetDataItem::operator=(const CQmNetDataItem& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

void CQmNetDataItem::Assign(const CQmNetDataItem& other)
{
    m_type = other.m_type;
    m_value = other.m_value;
    m_maxLength = other.m_maxLength;
    m_name = other.m_name;
    m_countName = other.m_countName;
    m_countItem = nullptr;
    m_template = other.m_template;
    m_instances = other.m_instances;
}

std::string CQmNetDataItem::GetType() const
{
    return WireFormOf(m_type).keyword;
}

uint32_t CQmNetDataItem::GetLengthBuffer() const
{
    return m_type == BlobWord || m_type == SmallBlobWord ? GetValueLength() / 2 : GetValueLength();
}

void CQmNetDataItem::Require(std::initializer_list<QmnetDataType> types, const char* message) const
{
    if (std::ranges::find(types, m_type) == types.end())
        throw CQmNetException{message, kNetWrongType};
}

void CQmNetDataItem::ReplaceValue(ByteView elements)
{
    m_value = ToBytes(elements.first(elements.size() - elements.size() % WireFormOf(m_type).elementSize));
}

void CQmNetDataItem::SetData(uint16_t value)
{
    Require({Word}, "SetData byte: Invalid data type");
    ReplaceValue(BytesOf(value));
}

void CQmNetDataItem::SetData(int16_t value)
{
    Require({Word}, "SetData word: Invalid data type");
    ReplaceValue(BytesOf(value));
}

void CQmNetDataItem::SetData(uint32_t value)
{
    Require({DWord}, "SetData dword: Invalid data type");
    ReplaceValue(BytesOf(value));
}

void CQmNetDataItem::SetData(int32_t value)
{
    Require({DWord}, "SetData sdword: Invalid data type");
    ReplaceValue(BytesOf(value));
}

void CQmNetDataItem::SetData(const SessionId& value)
{
    Require({Id}, "SetData word: Invalid data type");
    ReplaceValue(AsBytes(value));
}

void CQmNetDataItem::SetData(std::string_view text)
{
    Require({String, ByteString}, "SetData string: Invalid data type");
    if (m_type == String)
        ReplaceValue(AsBytes(CopyStringToWchar(text)));
    else
        ReplaceValue(AsBytes(text));
}

void CQmNetDataItem::SetData(ByteView bytes)
{
    Require({ByteArray, Blob, BlobWord}, "SetData: Invalid data type");
    const size_t arraySize = m_value.size();
    ReplaceValue(bytes);
    if (m_type == ByteArray)
        m_value.resize(arraySize);
}

void CQmNetDataItem::SetData(BlobValue value)
{
    Require({Blob, BlobWord}, "SetData blob: Invalid data type");
    ReplaceValue(value.bytes);
}

void CQmNetDataItem::SetData(SmallBlobValue value)
{
    Require({SmallBlob, SmallBlobWord, SmallBlobDWord}, "SetData smallblob: Invalid data type");
    ReplaceValue(value.bytes);
}

void CQmNetDataItem::SetData(M4TDATE date)
{
    Require({Date, Time}, "SetData date: Invalid data type");
    ReplaceValue(BytesOf(date));
}

void CQmNetDataItem::SetData(M4TTIME time)
{
    Require({Date, Time}, "SetData time: Invalid data type");
    ReplaceValue(BytesOf(time));
}

uint16_t CQmNetDataItem::GetDataWord() const
{
    Require({Word}, "GetDataWord: Invalid data type");
    return ValueOf<uint16_t>(m_value);
}

int16_t CQmNetDataItem::GetDataSWord() const
{
    Require({Word}, "GetDataSWord: Invalid data type");
    return ValueOf<int16_t>(m_value);
}

uint32_t CQmNetDataItem::GetDataDWord() const
{
    Require({DWord}, "GetDataDWord: Invalid data type");
    return ValueOf<uint32_t>(m_value);
}

int32_t CQmNetDataItem::GetDataSDWord() const
{
    Require({DWord}, "GetDataSDWord:Invalid data type");
    return ValueOf<int32_t>(m_value);
}

CQmNetDataItem::SessionId CQmNetDataItem::GetDataID() const
{
    Require({Id}, "GetDataID: Invalid data type");
    return ValueOf<SessionId>(m_value);
}

std::string CQmNetDataItem::GetDataString() const
{
    Require({String, ByteString}, "GetDataString: Invalid data type");
    return m_type == String ? CopyWcharToString(ElementsOf<uint16_t>(m_value)) : std::string{AsText(m_value)};
}

char* CQmNetDataItem::GetDataStringAllocBuffer() const
{
    const std::string text = GetDataString();
    char* const buffer = new char[text.size() + 1];
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

void CQmNetDataItem::DataStringFreeBuffer(char* buffer)
{
    delete[] buffer;
}

std::vector<uint8_t> CQmNetDataItem::GetDataByteArray() const
{
    Require({ByteArray}, "GetDataByteArray : Invalid data type");
    return ElementsOf<uint8_t>(m_value);
}

std::string CQmNetDataItem::GetDataByteArrayToString() const
{
    return std::string{AsText(AsBytes(GetDataByteArray()))};
}

Bytes CQmNetDataItem::GetDataBlobByte() const
{
    Require({Blob}, "GetDataBlobByte: Invalid data type");
    return m_value;
}

std::vector<uint16_t> CQmNetDataItem::GetDataBlobWord() const
{
    Require({BlobWord}, "GetDataBlobWord: Invalid data type");
    return ElementsOf<uint16_t>(m_value);
}

Bytes CQmNetDataItem::GetDataSmallBlobByte() const
{
    Require({SmallBlob}, "GetDataSmallBlobByte: Invalid data type");
    return m_value;
}

std::vector<uint16_t> CQmNetDataItem::GetDataSmallBlobWord() const
{
    Require({SmallBlobWord}, "GetDataSmallBlobWord: Invalid data type");
    return ElementsOf<uint16_t>(m_value);
}

std::vector<uint32_t> CQmNetDataItem::GetDataSmallBlobDWord() const
{
    Require({SmallBlobDWord}, "GetDataSmallBlobDWord: Invalid data type");
    return ElementsOf<uint32_t>(m_value);
}

M4TDATE CQmNetDataItem::GetDataDate() const
{
    Require({Date, Time}, "GetDataDate: Invalid data type");
    return ValueOf<M4TDATE>(m_value);
}

M4TTIME CQmNetDataItem::GetDataTime() const
{
    Require({Date, Time}, "GetDataTime: Invalid data type");
    return ValueOf<M4TTIME>(m_value);
}

uint16_t CQmNetDataItem::GetGrpCount() const
{
    if (!m_countItem || (m_countItem->m_type != Word && m_countItem->m_type != DWord))
        throw CQmNetException{"GetGrpCount: Cannot determine group count or invalid type !", kNetWrongType};
    return ValueOf<uint16_t>(m_countItem->m_value);
}

CQmNetData& CQmNetDataItem::GetGrpDataElement0()
{
    return m_instances.at(0);
}

void CQmNetDataItem::CleanGrpData()
{
    m_instances.clear();
}

} // namespace omvi
