#include "DateEntry.h"

#include "DatePattern.h"

#include "Platform/Text.h"

#include <utility>

namespace omvi::util
{
namespace
{

constexpr int kMaxDay = 31;
constexpr int kMaxMonth = 12;
constexpr size_t kShortField = 2;
constexpr size_t kLongField = 4;

/// The typed text with a cursor. What lies before the cursor is tidy; each `Take` moves it over one piece of the
/// pattern, or to the end of the text.
class DateEntry
{
public:
    DateEntry(std::string_view typed, size_t maxLength, bool allowZeroDate)
        : m_text{typed.substr(0, maxLength)}, m_maxLength{maxLength}, m_mayBeZeroDate{allowZeroDate}
    {
    }

    std::string TidyText() const { return m_text.substr(0, m_cursor); }

    /// Deletes what can be no part of a date, and tells whether anything is left to look at.
    bool HasMore()
    {
        while (m_cursor < m_text.size() && !AtDigit() && Current() != ' ' && !IsOneOf(Current(), kDateSeparators))
            Delete();
        return m_cursor < m_text.size();
    }

    void TakeDayOrMonth(int maximum)
    {
        if (!TakeFirstDigit())
            return;
        // A last digit that the previous field turned down is shown as it was typed: "32" becomes "03.2".
        if (std::exchange(m_digitMovedOn, false) && !HasMore())
            return;
        const int first = NumberBehind(1);
        if (first * 10 > maximum)
            return PadWithZero();

        while (first == 0 && !m_mayBeZeroDate && HasMore() && (!AtDigit() || Current() == '0'))
            Delete();
        if (!HasMore())
            return;
        if (AtDigit() && first * 10 + (Current() - '0') <= maximum)
            return Accept();
        m_digitMovedOn = AtDigit();
        PadWithZero();
    }

    void TakeYear(size_t fieldLength, int currentYear)
    {
        m_digitMovedOn = false;
        if (!TakeFirstDigit() || !HasMore())
            return;
        if (!AtDigit())
        {
            Delete();
            return PadWithZero();
        }
        Accept();
        if (fieldLength <= kShortField)
            return;

        const int start = NumberBehind(kShortField);
        if (start != currentYear / 100 && start != 19 && start != 18 && !m_mayBeZeroDate)
            return AddCentury(currentYear);
        TakeRestOfYear(currentYear);
    }

    void TakeSeparator(char separator)
    {
        if (!AtDigit())
            Delete();
        InsertBehind(0, std::string(1, separator));
    }

private:
    bool TakeFirstDigit()
    {
        while (HasMore() && IsOneOf(Current(), kDateSeparators))
            Delete();
        if (!HasMore())
            return false;
        if (Current() == ' ')
            m_text[m_cursor] = '0';
        Accept();
        return true;
    }

    /// After two digits that may be a century.
    void TakeRestOfYear(int currentYear)
    {
        if (!HasMore())
            return;
        if (!AtDigit())
        {
            Delete();
            return AddCentury(currentYear);
        }
        Accept();
        while (HasMore() && !AtDigit())
            Delete();
        if (HasMore())
            Accept();
    }

    void PadWithZero() { InsertBehind(1, "0"); }

    /// Nobody is born in the future.
    void AddCentury(int currentYear)
    {
        const int century = currentYear / 100 - (NumberBehind(kShortField) > currentYear % 100 ? 1 : 0);
        InsertBehind(kShortField, Format("%02d", century));
    }

    char Current() const { return m_text[m_cursor]; }
    bool AtDigit() const { return IsOneOf(Current(), kDigits); }
    int NumberBehind(size_t digits) const { return LeadingInt(m_text.substr(m_cursor - digits, digits)); }
    void Delete() { m_text.erase(m_cursor, 1); }

    void Accept()
    {
        m_mayBeZeroDate = m_mayBeZeroDate && Current() == '0';
        ++m_cursor;
    }

    void InsertBehind(size_t distance, const std::string& text)
    {
        m_text = m_text.insert(m_cursor - distance, text).substr(0, m_maxLength);
        m_cursor += text.size();
    }

    std::string m_text;
    size_t m_cursor = 0;
    size_t m_maxLength;
    bool m_mayBeZeroDate; ///< It is allowed, and all digits so far are zeros.
    bool m_digitMovedOn = false;
};

} // namespace

std::optional<std::string> TidyDateEntry(std::string_view typed, std::string_view pattern, bool allowZeroDate,
                                         int currentYear)
{
    DateEntry entry{typed, pattern.size(), allowZeroDate};
    size_t fields = 0;
    size_t previousField = 0;
    for (const PatternPiece& piece : SplitPattern(pattern, kDateLetters))
    {
        if (!entry.HasMore())
            break;
        const bool badPlace = piece.isField ? ++fields > kMaxPatternFields || piece.length > kLongField
                                            : previousField != kShortField && previousField != kLongField;
        if (badPlace)
            return std::nullopt;

        if (!piece.isField)
            entry.TakeSeparator(piece.character);
        else if (piece.character == 'Y')
            entry.TakeYear(piece.length, currentYear);
        else
            entry.TakeDayOrMonth(piece.character == 'D' ? kMaxDay : kMaxMonth);
        previousField = piece.isField ? piece.length : 0;
    }
    return entry.TidyText();
}

} // namespace omvi::util
