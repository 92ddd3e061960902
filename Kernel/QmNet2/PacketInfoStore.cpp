#include "PacketInfoStore.h"
#include "Codec/Logging.h"

#include "Platform/Mutex.h"
#include "QmNetData.h"

#include <ctime>
#include <map>
#include <mutex>

namespace omvi
{
namespace
{

constexpr uint16_t kLastKey = 0xFFFE;

struct Store
{
    Mutex mutex;
    std::map<uint16_t, CQmNetPacketInfo> records;
    uint16_t lastKey = 0;
} g_store;

} // namespace

uint16_t AddPacketInfo(const std::string& senderAddress, uint16_t senderKey)
{
    return LoggingExceptions("CQmNetPacketInfo::AddPacketInfo", [&] {
        const std::lock_guard lock{g_store.mutex};
        g_store.lastKey = static_cast<uint16_t>(g_store.lastKey % kLastKey + 1);
        g_store.records[g_store.lastKey] = {static_cast<uint32_t>(std::time(nullptr)), senderAddress, senderKey};
        return g_store.lastKey;
    });
}

CQmNetPacketInfo GetAndForgetPacketInfo(uint16_t key)
{
    return LoggingExceptions("CQmNetPacketInfo::GetAndForgetPacketInfo", [&] {
        const std::lock_guard lock{g_store.mutex};
        const auto found = g_store.records.find(key);
        if (found == g_store.records.end())
            throw CQmNetException{"No packet info found for this key", kNetFailure};
        const CQmNetPacketInfo info = found->second;
        std::erase_if(g_store.records, [&](const auto& entry) { return entry.second.receiveTime < info.receiveTime; });
        return info;
    });
}

CQmNetPacketInfo CQmNetData::GetPacketInfo()
{
    CQmNetPacketInfo info = GetAndForgetPacketInfo(header.packetKey);
    header.packetKey = info.senderKey;
    return info;
}

} // namespace omvi
