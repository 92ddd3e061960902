#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace omvi::ctl
{

/// The layout of one function's packet, in template lines separated by semicolons.
struct PacketTemplate
{
    uint16_t function;
    std::string lines;
    uint16_t overriddenAs = function; ///< The function under which an override file holds it.
};

/// The same in every revision of the protocol.
std::span<const PacketTemplate> FixedTemplates();

/// Those that an override file replaces, as they are in revision 15.
std::span<const PacketTemplate> RevisionTemplates();

} // namespace omvi::ctl
