#include "TwainCapabilitySet.h"

#include "CapabilityMetadata.h"
#include "Fix32.h"
#include "Units.h"

#include <algorithm>

namespace omvi
{
namespace
{

constexpr double kAnyNumberOfImages = -1;

bool IsResolution(TW_UINT16 id)
{
    return id == ICAP_XRESOLUTION || id == ICAP_YRESOLUTION || id == ICAP_XNATIVERESOLUTION ||
           id == ICAP_YNATIVERESOLUTION;
}

bool IsText(TW_UINT16 id)
{
    return IsTextType(MetadataOf(id).itemType);
}

} // namespace

CTwainCapabilitySet::CTwainCapabilitySet(std::vector<CapabilityDefinition> definitions)
    : m_definitions{std::move(definitions)}
{
    ResetAll();
}

CTwainContainer CTwainCapabilitySet::GetCapability(TW_UINT16 id) const
{
    std::optional<CTwainContainer> constraints = GetConstraints(id);
    if (!constraints)
        return GetCurrent(id);
    constraints->SetCurrentValue(GetCurrentNumber(id));
    constraints->SetDefaultValue(GetDefaultNumber(id));
    return *constraints;
}

CTwainContainer CTwainCapabilitySet::GetCurrent(TW_UINT16 id) const
{
    const TW_UINT16 itemType = MetadataOf(id).itemType;
    if (id == CAP_SUPPORTEDCAPS)
    {
        std::vector<double> ids;
        std::ranges::transform(m_definitions, std::back_inserter(ids), &CapabilityDefinition::id);
        return CTwainContainer::MakeArray(itemType, ids);
    }
    return IsText(id) ? CTwainContainer::MakeOneValueString(itemType, m_texts.at(id))
                      : CTwainContainer::MakeOneValue(itemType, GetCurrentNumber(id));
}

CTwainContainer CTwainCapabilitySet::GetDefault(TW_UINT16 id) const
{
    const CapabilityMetadata metadata = MetadataOf(id);
    const TW_UINT16 itemType = metadata.itemType;
    if (!metadata.IsSettable())
        return GetCurrent(id);
    return IsText(id) ? CTwainContainer::MakeOneValueString(itemType, "")
                      : CTwainContainer::MakeOneValue(itemType, GetDefaultNumber(id));
}

bool CTwainCapabilitySet::IsValueAllowed(TW_UINT16 id, double value) const
{
    if (id == CAP_XFERCOUNT)
        return value == kAnyNumberOfImages || value >= 1;
    const std::optional<CTwainContainer> constraints = GetConstraints(id);
    return value == GetCurrentNumber(id) || (constraints && constraints->Contains(value));
}

bool CTwainCapabilitySet::IsContainerAllowed(TW_UINT16 id, const CTwainContainer& container) const
{
    const CapabilityMetadata metadata = MetadataOf(id);
    if (container.GetItemType() != metadata.itemType || !metadata.Allows(container.GetType()))
        return false;
    if (container.IsOneValue())
        return IsText(id) || IsValueAllowed(id, container.GetItemValue(0));
    return container.IsEnumeration() && !IsText(id) && IsEnumerationAllowed(id, container);
}

/// A negative current index is an application's way to name no current item.
bool CTwainCapabilitySet::IsEnumerationAllowed(TW_UINT16 id, const CTwainContainer& enumeration) const
{
    if (enumeration.GetCurrentIndex() >= 0)
    {
        const std::optional<double> current = enumeration.GetCurrentValue();
        return current && IsValueAllowed(id, *current);
    }
    for (int i = 0; i < enumeration.GetCount(); ++i)
        if (IsValueAllowed(id, enumeration.GetItemValue(i)))
            return true;
    return false;
}

bool CTwainCapabilitySet::SetFromContainer(TW_UINT16 id, const CTwainContainer& container)
{
    if (IsText(id))
    {
        SetText(id, container.GetCurrentString());
        return true;
    }
    const std::optional<double> value = container.GetCurrentValue();
    return !value || SetNumber(id, *value);
}

bool CTwainCapabilitySet::SetNumber(TW_UINT16 id, double value)
{
    if (IsResolution(id))
        return Units() != TWUN_PIXELS && SetDotsPerInch(id, ConvertResolution(value, Units(), TWUN_INCHES));
    m_numbers.at(id) = value;
    return true;
}

bool CTwainCapabilitySet::SetDotsPerInch(TW_UINT16 id, double dotsPerInch)
{
    const CTwainContainer& resolutions = DefinitionOf(id).constraints.value();
    const std::optional<int> nearest = resolutions.FindValue(dotsPerInch);
    if (nearest)
        m_numbers.at(id) = resolutions.GetItemValue(*nearest);
    return nearest.has_value();
}

void CTwainCapabilitySet::ResetCapability(TW_UINT16 id)
{
    if (MetadataOf(id).IsSettable())
        SetFromContainer(id, GetDefault(id));
}

void CTwainCapabilitySet::ResetAll()
{
    // Stored directly, so that no value depends on the units in which the last application left the source.
    for (const CapabilityDefinition& definition : m_definitions)
    {
        m_numbers[definition.id] = definition.initial;
        if (IsText(definition.id))
            SetText(definition.id, "");
    }
    ResetLayout();
}

bool CTwainCapabilitySet::SetFrame(const TW_IMAGELAYOUT& layout)
{
    m_layout = {layout, Units()};
    TW_FRAME& frame = m_layout.layout.Frame;
    const bool inside = frame.Left.Whole >= 0 && frame.Top.Whole >= 0;
    frame.Left = ToFix32(std::max(0.0, FromFix32(frame.Left)));
    frame.Top = ToFix32(std::max(0.0, FromFix32(frame.Top)));
    return inside;
}

const CapabilityDefinition& CTwainCapabilitySet::DefinitionOf(TW_UINT16 id) const
{
    return *std::ranges::find(m_definitions, id, &CapabilityDefinition::id);
}

std::optional<CTwainContainer> CTwainCapabilitySet::GetConstraints(TW_UINT16 id) const
{
    const std::optional<CTwainContainer>& constraints = DefinitionOf(id).constraints;
    if (!constraints || !IsResolution(id))
        return constraints;
    return Units() == TWUN_PIXELS ? CTwainContainer::MakeOneValue(TWTY_FIX32, 1)
                                  : constraints->Scaled(1 / UnitsPerInch(Units()));
}

double CTwainCapabilitySet::InCurrentUnits(TW_UINT16 id, double stored) const
{
    if (IsResolution(id))
        return ConvertResolution(stored, TWUN_INCHES, Units());
    if (id == ICAP_PHYSICALWIDTH)
        return ConvertLength(stored, TWUN_PIXELS, Units(), m_numbers.at(ICAP_XRESOLUTION));
    if (id == ICAP_PHYSICALHEIGHT)
        return ConvertLength(stored, TWUN_PIXELS, Units(), m_numbers.at(ICAP_YRESOLUTION));
    return stored;
}

TW_IMAGELAYOUT CTwainCapabilitySet::InCurrentUnits(const Layout& stored) const
{
    const auto convert = [&](TW_FIX32 edge, TW_UINT16 resolution) {
        return ToFix32(ConvertLength(FromFix32(edge), stored.units, Units(), m_numbers.at(resolution)));
    };
    TW_IMAGELAYOUT layout = stored.layout;
    const TW_FRAME& frame = stored.layout.Frame;
    layout.Frame = {convert(frame.Left, ICAP_XRESOLUTION), convert(frame.Top, ICAP_YRESOLUTION),
                    convert(frame.Right, ICAP_XRESOLUTION), convert(frame.Bottom, ICAP_YRESOLUTION)};
    return layout;
}

CTwainCapabilitySet::Layout CTwainCapabilitySet::PhysicalLayout() const
{
    const TW_FRAME frame{.Right = ToFix32(m_numbers.at(ICAP_PHYSICALWIDTH)),
                         .Bottom = ToFix32(m_numbers.at(ICAP_PHYSICALHEIGHT))};
    return {{.Frame = frame, .DocumentNumber = 1, .PageNumber = 1, .FrameNumber = 1}, TWUN_PIXELS};
}

} // namespace omvi
