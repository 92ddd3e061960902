#pragma once

#include "Platform/IniFile.h"

#include <optional>

namespace omvi
{

enum class TakeSound
{
    ReadyForXRay,
    XRayDetected,
    Error,
};

/// The sounds of one take, from the folder "Media" beside the program, as the program's settings name them.
class TakeSounds
{
public:
    explicit TakeSounds(IniFile settings) : m_settings{std::move(settings)} {}

    /// Starts the sound, unless it was the last one played: a polling loop may ask in every round.
    void PlayTakeSound(TakeSound sound);

private:
    IniFile m_settings;
    std::optional<TakeSound> m_lastPlayed;
};

} // namespace omvi
