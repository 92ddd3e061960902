#pragma once

#include "QmNetDataHeader.h"
#include "QmNetDataItem.h"
#include "QmNetException.h"
#include "QmNetFunction.h"
#include "QmNetPacketInfo.h"

#include <atomic>

namespace omvi
{

/// One packet: a header and either a raw payload or the typed items that a template lays out, one to a line:
///
///     PARAM-TIMEOUT 5000
///     W 1 #Count
///     S /M128 #Name      // at most 64 characters
///     GRPSTART Count #Values
///     DW #Value
///     GRPEND
///
/// A packet is used by one thread at a time.
class QMNET_API CQmNetData
{
public:
    /// Stamped on every packet that is written from a template.
    static std::atomic<uint16_t> m_uwNetApiVersion;
    static std::atomic<uint16_t> m_uwNetApiRevision;
    /// Milliseconds that are added to every reply timeout.
    static std::atomic<uint32_t> m_udwNetworkTimeout;

    CQmNetDataHeader header;
    /// The undecoded payload of a raw packet.
    Bytes rawPayload;

    /// An empty raw packet.
    CQmNetData();
    CQmNetData(const CQmNetData& other);
    CQmNetData(CQmNetData&& other) noexcept;
    CQmNetData& operator=(const CQmNetData& other);
    CQmNetData& operator=(CQmNetData&& other) noexcept;
    virtual ~CQmNetData();

    /// The last item of that name; throws `kNetBadTemplate` without one.
    CQmNetDataItem& operator[](std::string_view name);
    const CQmNetDataItem& operator[](std::string_view name) const;
    /// The same, but null without one.
    const CQmNetDataItem* Find(std::string_view name) const;

    /// Lays the packet out afresh. No lines throw `kNetBadTemplate`; a bad line is logged and ends the template.
    void FromMemTemplate(uint16_t functionId, const std::vector<std::string>& lines, bool descriptor);
    /// With `descriptor`, this form also puts an S item "Descriptor" with the lines in front of the others.
    void FromMemTemplate(uint16_t functionId, const char* const* lines, uint32_t count, bool descriptor);
    /// Lays the packet out from the keys FunkNr, Answer and PARAM1, PARAM2, ... of a section.
    void FromIniSection(const std::string& iniFile, const std::string& section);
    /// Appends the items of the template lines.
    void MakeItems(const std::vector<std::string>& lines);

    /// Decodes a payload into the items, or with `descriptor` into those that the payload describes, and returns the
    /// bytes that they took. Items behind the payload's end keep their values; one that is cut throws `kNetFailure`.
    uint32_t FromRawData(ByteView payload, bool descriptor);
    /// The same from a raw packet, whose header is taken too. This packet must have a template.
    uint32_t FromRawData(const CQmNetData& raw);

    /// Takes the next packet, or `nested` only its payload, from a session's queue. False when that was stopped.
    bool Read(PacketSource& queue, bool nested = false);
    /// Sends the packet, or `nested` only its items. A value that is too long throws before anything is sent.
    void Write(PacketSink& socket, bool nested = false);
    /// Throws what `Write` would throw for a value that is too long.
    void CheckSendable() const;

    /// The bytes that the items take on the wire.
    uint32_t GetLengthData() const;

    /// Gives a group `count` fresh instances, for the caller to fill.
    std::vector<CQmNetData>& SetGrp(std::string_view groupName, std::string_view countName, uint16_t count);
    std::vector<CQmNetData>& GetGrp(std::string_view groupName, std::string_view countName);
    const std::vector<CQmNetData>& GetGrp(std::string_view groupName, std::string_view countName) const;

    void SetHeader(const CQmNetDataHeader& newHeader) { header = newHeader; }
    bool IsRawData() const { return m_raw; }
    /// The key Answer of the INI section.
    const std::string& GetAnswer() const { return m_answer; }

    /// The milliseconds to allow for the device's answer.
    uint32_t GetTotalTimeoutReply() const;
    uint32_t GetTotalTimeoutReplySeconds() const;
    static uint32_t GetNetworkTimeout();
    static void SetNetworkTimeout(uint32_t milliseconds);

    /// The sender of a packet received over UDP. Ask once: the header gets the sender's own key back.
    CQmNetPacketInfo GetPacketInfo();

    std::string ToString() const;

    /// `TCP_NoFunction` for an unknown name.
    static tagM4T_NETAPI_FUNCTION GetFunctionByString(std::string_view name);
    static const char* GetFunctionByID(uint16_t id);

private:
    friend class CQmNetDataItem;
    friend class TemplateParser;

    static constexpr uint32_t kDefaultReplyTimeout = 60000;

    static std::shared_ptr<CQmNetData> NewGroupTemplate();

    void Assign(const CQmNetData& other);
    void BeginTemplate();
    std::string Descriptor() const;
    void WriteRaw(PacketSink& sink, bool nested) const;
    void WriteHeaderAndDescriptor(PacketSink& sink);
    void WriteItems(PacketSink& sink) const;
    void ReadItems(PacketDecoding& decoding);

    std::string m_answer;
    bool m_raw = true;
    uint32_t m_replyTimeout = kDefaultReplyTimeout;
    std::vector<std::unique_ptr<CQmNetDataItem>> m_items;
};

} // namespace omvi
