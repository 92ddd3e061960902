#include "Registry/ZeroConfDevice.h"

#include <algorithm>

namespace omvi
{
namespace
{

struct DeviceState
{
    int code;
    std::string_view text;
    std::string_view modalityState;
};

constexpr DeviceState kStates[] = {
    {0, "Ready", "OK"},
    {1, "Ready for recording", "BUSY"},
    {2, "Recording in progress", "BUSY"},
    {3, "Rescue", "RESCUE"},
    {4, "Remote Service", "BUSY"},
    {5, "Rescue in progress", "BUSY"},
    {6, "Warmstart in progress", "BUSY"},
    {7, "BOF service", "BUSY"},
    {9, "Last", "BUSY"},
};

} // namespace

std::string_view DeviceStateToText(int code)
{
    const auto state = std::ranges::find(kStates, code, &DeviceState::code);
    return state != std::end(kStates) ? state->text : "Unknown";
}

std::string_view ModalityStateOf(std::string_view stateText)
{
    const auto state = std::ranges::find(kStates, stateText, &DeviceState::text);
    return state != std::end(kStates) ? state->modalityState : "ERROR";
}

} // namespace omvi
