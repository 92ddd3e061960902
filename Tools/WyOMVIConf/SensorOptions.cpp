#include "SensorOptions.h"

#include "Common/Host/OptionsManager.h"

namespace omvi
{
namespace
{

constexpr char kAutoPost[] = "AutoPost/Autopost";
constexpr const char* kFilterClasses[] = {"AutoPost/FilterClass", "AutoPost/FilterClass1", "AutoPost/FilterClass2"};
constexpr char kBrightness[] = "AutoPost/Bright";
constexpr char kContrast[] = "AutoPost/Contrast";
constexpr char kHardwareBinning[] = "WyQN3USB/hwbinning";
constexpr char kSoftwareBinning[] = "WyQN3USB/swbinning";
constexpr char kSixteenBit[] = "WyQN3USB/DestImageSize16Bit";
// By sensor type. The value is the digit that the marker shows.
constexpr char kMarkerOfType4[] = "QN3/ORIENTATIONMARKER_SENSOR4";
constexpr char kMarkerOfType5[] = "QN3/ORIENTATIONMARKER_SENSOR5";

/// The plug-in's options, by section and key. Throws `ComError`.
class Store
{
public:
    long Read(const char* name, long fallback) const { return m_manager.GetNumber(m_file + name, fallback); }

    bool Write(const char* name, long value) const
    {
        return SUCCEEDED(ComBoundary([&] { return m_manager.SetNumber(m_file + name, value); }));
    }

private:
    COptionsManagerDriver m_manager = COptionsManagerDriver::Create();
    std::string m_file = m_manager.GetComponentFolder() + "QN3.ini/";
};

} // namespace

std::optional<SensorOptions> SensorOptions::Load()
try
{
    const Store store;
    return SensorOptions{
        .autoPost = store.Read(kAutoPost, 0) != 0,
        .filterClasses = {store.Read(kFilterClasses[0], 0), store.Read(kFilterClasses[1], 0),
                          store.Read(kFilterClasses[2], 0)},
        .brightness = store.Read(kBrightness, 0),
        .contrast = store.Read(kContrast, 0),
        .hardwareBinning = store.Read(kHardwareBinning, 1),
        .softwareBinning = store.Read(kSoftwareBinning, 1),
        .sixteenBit = store.Read(kSixteenBit, 1) > 0,
        .orientationMarker = store.Read(kMarkerOfType4, 0) > 0 && store.Read(kMarkerOfType5, 0) > 0,
    };
}
catch (const ComError&)
{
    return std::nullopt;
}

SensorOptions::Saved SensorOptions::Save() const
try
{
    const std::pair<const char*, long> values[] = {
        {kAutoPost, autoPost},
        {kMarkerOfType4, orientationMarker ? 1 : 0},
        {kMarkerOfType5, orientationMarker ? 2 : 0},
        {kSixteenBit, sixteenBit},
        {kBrightness, brightness},
        {kContrast, contrast},
        {kFilterClasses[0], filterClasses[0]},
        {kFilterClasses[1], filterClasses[1]},
        {kFilterClasses[2], filterClasses[2]},
        {kHardwareBinning, hardwareBinning},
        {kSoftwareBinning, softwareBinning},
    };
    const Store store;
    Saved saved = Saved::All;
    for (const auto& [name, value] : values)
        if (!store.Write(name, value))
            saved = Saved::Some;
    return saved;
}
catch (const ComError&)
{
    return Saved::NoStore;
}

} // namespace omvi
