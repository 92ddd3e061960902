#pragma once

#include "TwainContainer.h"

#include <map>

namespace omvi
{

/// A capability that a source supports. Resolutions are in dots per inch and physical sizes in pixels.
struct CapabilityDefinition
{
    TW_UINT16 id;
    /// The default. A text's default is the empty one.
    double initial = 0;
    /// Without them only the current value can be set.
    std::optional<CTwainContainer> constraints;
};

/// The capabilities of a source with their current values, and the image layout. All that goes in or out is in the
/// current ICAP_UNITS unless its name says otherwise. Only `IsSupported` takes a capability that is not supported.
class CTwainCapabilitySet
{
public:
    /// In the order in which CAP_SUPPORTEDCAPS lists them.
    explicit CTwainCapabilitySet(std::vector<CapabilityDefinition> definitions);
    virtual ~CTwainCapabilitySet() = default;

    bool IsSupported(TW_UINT16 id) const { return m_numbers.contains(id); }

    /// The answers to MSG_GET, MSG_GETCURRENT and MSG_GETDEFAULT.
    CTwainContainer GetCapability(TW_UINT16 id) const;
    CTwainContainer GetCurrent(TW_UINT16 id) const;
    CTwainContainer GetDefault(TW_UINT16 id) const;
    double GetCurrentNumber(TW_UINT16 id) const { return InCurrentUnits(id, m_numbers.at(id)); }

    bool IsValueAllowed(TW_UINT16 id, double value) const;
    bool IsContainerAllowed(TW_UINT16 id, const CTwainContainer& container) const;

    /// These two do not ask what is allowed. False, and no change, for a resolution that cannot be had.
    bool SetFromContainer(TW_UINT16 id, const CTwainContainer& container);
    virtual bool SetNumber(TW_UINT16 id, double value);
    bool SetDotsPerInch(TW_UINT16 id, double dotsPerInch);
    void SetText(TW_UINT16 id, const std::string& text) { m_texts[id] = text; }

    void ResetCapability(TW_UINT16 id);
    void ResetAll();

    TW_IMAGELAYOUT GetLayout() const { return InCurrentUnits(m_layout); }
    TW_IMAGELAYOUT GetDefaultLayout() const { return InCurrentUnits(PhysicalLayout()); }
    /// False when the left or top edge was negative and became 0.
    bool SetFrame(const TW_IMAGELAYOUT& layout);
    void ResetLayout() { m_layout = PhysicalLayout(); }

private:
    struct Layout
    {
        TW_IMAGELAYOUT layout;
        TW_UINT16 units;
    };

    const CapabilityDefinition& DefinitionOf(TW_UINT16 id) const;
    double GetDefaultNumber(TW_UINT16 id) const { return InCurrentUnits(id, DefinitionOf(id).initial); }
    std::optional<CTwainContainer> GetConstraints(TW_UINT16 id) const;
    bool IsEnumerationAllowed(TW_UINT16 id, const CTwainContainer& enumeration) const;
    TW_UINT16 Units() const { return static_cast<TW_UINT16>(m_numbers.at(ICAP_UNITS)); }
    double InCurrentUnits(TW_UINT16 id, double stored) const;
    TW_IMAGELAYOUT InCurrentUnits(const Layout& stored) const;
    Layout PhysicalLayout() const;

    std::vector<CapabilityDefinition> m_definitions;
    std::map<TW_UINT16, double> m_numbers;
    std::map<TW_UINT16, std::string> m_texts;
    Layout m_layout;
};

} // namespace omvi
