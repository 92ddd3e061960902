#pragma once

#include "Platform/Bytes.h"
#include "QmNetApi.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace omvi
{

class CQmNetData;
class PacketDecoding;
class PacketSink;
class PacketSource;

struct M4TDATE
{
    uint16_t day = 0;
    uint16_t month = 0;
    uint16_t year = 0;

    bool operator==(const M4TDATE&) const = default;
};

struct M4TTIME
{
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;

    bool operator==(const M4TTIME&) const = default;
};

/// One typed value of a packet, held in host order. A setter or getter that does not suit the item's type throws
/// `kNetWrongType` and leaves the item as it was.
class QMNET_API CQmNetDataItem
{
public:
    enum class QmnetDataType : uint32_t
    {
        None,
        Word,           ///< W
        DWord,          ///< DW
        Id,             ///< ID
        String,         ///< S: a 16-bit unit for each 8-bit character
        ByteString,     ///< BS
        Date,           ///< DATE
        Time,           ///< TIME
        Blob,           ///< BLOB
        SmallBlob,      ///< SBLOB
        BlobWord,       ///< BLOBW
        SmallBlobWord,  ///< SBLOBW
        SmallBlobDWord, ///< SBLOBDW
        ByteArray,      ///< BA: its size is the template's, not on the wire
        Group,          ///< GRP
    };

    using SessionId = std::array<uint16_t, 11>;

    /// The memory of the elements for a BLOB or BLOBW.
    struct BlobValue
    {
        ByteView bytes;
    };

    /// The memory of the elements for an SBLOB, SBLOBW or SBLOBDW.
    struct SmallBlobValue
    {
        ByteView bytes;
    };

    CQmNetDataItem();
    /// A zeroed value; `count` is the number of characters or elements where the type leaves it open.
    CQmNetDataItem(QmnetDataType type, uint32_t count, uint32_t maxLength);
    /// A copied group has no count item until the packet that owns it links one.
    CQmNetDataItem(const CQmNetDataItem& other);
    CQmNetDataItem& operator=(const CQmNetDataItem& other);
    ~CQmNetDataItem();

    void SetName(std::string_view name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    /// The type's keyword in templates, such as "SBLOB".
    std::string GetType() const;
    QmnetDataType GetTypeCode() const { return m_type; }
    /// The bound on `GetValueLength` when sending and receiving; 0 for none.
    void SetMaxLen(uint32_t maxLength) { m_maxLength = maxLength; }
    uint32_t GetMaxLen() const { return m_maxLength; }

    /// The value in host order, without a copy; good until the item changes.
    ByteView GetRawData() const { return m_value; }
    /// In bytes; two for each character of an S.
    uint32_t GetValueLength() const { return static_cast<uint32_t>(m_value.size()); }
    /// In words for BLOBW and SBLOBW, else in bytes.
    uint32_t GetLengthBuffer() const;
    /// The bytes that the item takes on the wire.
    uint32_t GetLengthDataItem() const;

    void SetData(uint16_t value);
    void SetData(int16_t value);
    void SetData(uint32_t value);
    void SetData(int32_t value);
    void SetData(const SessionId& value);
    /// For S and BS.
    void SetData(std::string_view text);
    /// For BA, which is cut or padded with zeros to its size, and for BLOB and BLOBW.
    void SetData(ByteView bytes);
    void SetData(BlobValue value);
    void SetData(SmallBlobValue value);
    void SetData(M4TDATE date);
    void SetData(M4TTIME time);

    uint16_t GetDataWord() const;
    int16_t GetDataSWord() const;
    uint32_t GetDataDWord() const;
    int32_t GetDataSDWord() const;
    SessionId GetDataID() const;
    /// An S up to its first zero character; every byte of a BS.
    std::string GetDataString() const;
    /// `GetDataString` with a closing NUL, to be given back to `DataStringFreeBuffer`.
    char* GetDataStringAllocBuffer() const;
    static void DataStringFreeBuffer(char* buffer);
    std::vector<uint8_t> GetDataByteArray() const;
    std::string GetDataByteArrayToString() const;
    Bytes GetDataBlobByte() const;
    std::vector<uint16_t> GetDataBlobWord() const;
    Bytes GetDataSmallBlobByte() const;
    std::vector<uint16_t> GetDataSmallBlobWord() const;
    std::vector<uint32_t> GetDataSmallBlobDWord() const;
    M4TDATE GetDataDate() const;
    M4TTIME GetDataTime() const;

    /// The value of the group's count item; the low 16 bits of a DW.
    uint16_t GetGrpCount() const;
    std::vector<CQmNetData>& GetGrpData() { return m_instances; }
    const std::vector<CQmNetData>& GetGrpData() const { return m_instances; }
    CQmNetData& GetGrpDataElement0();
    void CleanGrpData();

    /// Replaces the value with the one at the start of `source` and returns the bytes that it took. A value that is
    /// cut short throws `kNetFailure`; one over the maximum length is kept and throws `kNetValueTooLong`.
    uint32_t FromBuffer(ByteView source);

    std::string ToString() const;

private:
    friend class CQmNetData;
    friend class TemplateParser;

    void Assign(const CQmNetDataItem& other);
    void Require(std::initializer_list<QmnetDataType> types, const char* message) const;
    void ReplaceValue(ByteView elements);

    void CheckSendable() const;
    void Write(PacketSink& sink) const;
    void Read(PacketDecoding& decoding);
    void ReadValue(PacketSource& source);
    void ReadInstances(PacketDecoding& decoding);

    QmnetDataType m_type = QmnetDataType::None;
    Bytes m_value;
    uint32_t m_maxLength = 0;
    std::string m_name;

    std::string m_countName;
    const CQmNetDataItem* m_countItem = nullptr;
    std::shared_ptr<const CQmNetData> m_template; ///< Fixed once parsed, so copies share it.
    std::vector<CQmNetData> m_instances;
};

} // namespace omvi
