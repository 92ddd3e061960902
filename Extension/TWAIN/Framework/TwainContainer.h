#pragma once

#include "Platform/Bytes.h"
#include "Platform/Twain.h"

#include <optional>
#include <string>

namespace omvi
{

/// A capability's value or choice of values, as it crosses the TWAIN interface. Every number is held as a double, and
/// is one that the item type can represent.
class CTwainContainer
{
public:
    static CTwainContainer MakeOneValue(TW_UINT16 itemType, double value);
    /// A text that is too long for the item type is cut.
    static CTwainContainer MakeOneValueString(TW_UINT16 itemType, std::string_view text);
    static CTwainContainer MakeArray(TW_UINT16 itemType, const std::vector<double>& values);
    /// In these two the first value is the current one and the default.
    static CTwainContainer MakeEnumeration(TW_UINT16 itemType, const std::vector<double>& values);
    static CTwainContainer MakeRange(TW_UINT16 itemType, double min, double max, double step);

    /// Reads an application's container. Nothing unless both types are known and the items lie within the block.
    static std::optional<CTwainContainer> Parse(TW_UINT16 type, ByteView block);
    Bytes Encode() const;

    TW_UINT16 GetType() const { return m_type; }
    TW_UINT16 GetItemType() const { return m_itemType; }
    bool IsOneValue() const { return m_type == TWON_ONEVALUE; }
    bool IsEnumeration() const { return m_type == TWON_ENUMERATION; }
    bool IsRange() const { return m_type == TWON_RANGE; }

    /// Of a range, the number of its steps and one.
    int GetCount() const;
    /// The index is clamped.
    double GetItemValue(int index) const;
    /// In an application's enumeration this may lie outside the items.
    int GetCurrentIndex() const { return m_currentIndex; }
    /// Nothing for an array and where the current index names no item.
    std::optional<double> GetCurrentValue() const;
    /// The text of a one-value.
    const std::string& GetCurrentString() const { return m_text; }

    /// In a range, the nearest value if that is at most half a step away.
    std::optional<int> FindValue(double value) const;
    bool Contains(double value) const { return FindValue(value).has_value(); }

    /// A value that is not found changes nothing.
    void SetCurrentValue(double value) { m_currentIndex = FindValue(value).value_or(m_currentIndex); }
    void SetDefaultValue(double value) { m_defaultIndex = FindValue(value).value_or(m_defaultIndex); }

    CTwainContainer Scaled(double factor) const;

private:
    CTwainContainer(TW_UINT16 type, TW_UINT16 itemType, const std::vector<double>& values);

    TW_UINT16 m_type;
    TW_UINT16 m_itemType;
    /// Of a range: its minimum, maximum and step. Frames and texts count as 0.
    std::vector<double> m_values;
    std::string m_text;
    int m_currentIndex = 0;
    int m_defaultIndex = 0;
};

bool IsTextType(TW_UINT16 itemType);

} // namespace omvi
