#pragma once

#include "QmNetPacketInfo.h"

namespace omvi
{

/// Remembers the sender of a UDP packet, for the whole process, and returns the record's key: 1 to 65534 in turn.
uint16_t AddPacketInfo(const std::string& senderAddress, uint16_t senderKey);

/// The record of that key. Those received in an earlier second are forgotten.
CQmNetPacketInfo GetAndForgetPacketInfo(uint16_t key);

} // namespace omvi
