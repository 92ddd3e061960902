#include "Common/Plugin/TakeSounds.h"

#include "Common/Text/TextServerClient.h"
#include "Platform/File.h"
#include "Platform/Module.h"
#include "Platform/Text.h"

#include <mmsystem.h>

namespace omvi
{
namespace
{

constexpr char kSection[] = "WyQN3USB";
constexpr long kEnglish = 1033;

struct SoundSetting
{
    const char* key;
    const char* defaultFile;
};

/// In the order of `TakeSound`.
constexpr SoundSetting kSoundSettings[] = {
    {"Sound_Ready4XRay", "waitxr.wav"},
    {"Sound_XRayDetect", "xrdet.wav"},
    {"Sound_Error", "error.wav"},
};

std::string SoundPath(long language, const std::string& file)
{
    return Format("%sMedia\\%ld\\%s", ProgramFolder().c_str(), language, file.c_str());
}

} // namespace

void TakeSounds::PlayTakeSound(TakeSound sound)
{
    if (sound == m_lastPlayed || m_settings.ReadInt(kSection, "Sounds", 1) == 0)
        return;
    const SoundSetting& setting = kSoundSettings[static_cast<size_t>(sound)];
    const std::string file = m_settings.ReadText(kSection, setting.key, setting.defaultFile);
    std::string path = SoundPath(GetUserLanguage(), file);
    if (!FileExists(path))
        path = SoundPath(kEnglish, file);
    if (PlaySoundA(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC))
        m_lastPlayed = sound;
}

} // namespace omvi
