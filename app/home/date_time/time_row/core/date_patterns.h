#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::home {

// The three tappable fields of the planning date.
enum class DateFieldKind { year, month, day };

// One field as shown: its kind, its text and the text shown after it (may be
// empty).
struct DateField {
  DateFieldKind kind = DateFieldKind::year;
  std::string text{};
  std::string separator{};
  bool operator==(const DateField&) const = default;
};
using DateFields = std::array<DateField, 3>;

// The fields in the order of a locale's numeric date pattern (its "yMd"
// pattern, "y-M-d" when it has none) with the pattern's separators; year "-"
// month "-" day when the pattern does not hold exactly one field of each kind.
// Quoted text counts as separator text; text before the first field is
// dropped, and the separator after the last field is trimmed.
DateFields dateFieldsFromPattern(std::string_view pattern, const std::string& yearText, const std::string& monthText,
                                 const std::string& dayText);

// Whether a 12-hour clock puts the day-period marker before the hour, from the
// locale's "jm" pattern (empty when it has none): without an "a", true for
// Chinese and Japanese only; else true unless the "a" follows the first hour
// letter.
bool dayPeriodLeadsInPattern(std::string_view jmPattern, std::string_view localeName);

// How one token of a long date pattern is shown in the compact date text.
enum class DateTokenRole {
  literal,          // plain text, quotes removed
  yearField,        // the year field's text
  paddedDay,        // the day number padded with "0" to the token's length
  paddedMonth,      // the month number padded likewise
  onReferenceDate,  // the token as a pattern on the reference date (month names, long day forms)
  onRealDate,       // the token as a pattern on the shown date (weekdays)
};

struct DateToken {
  std::string text{};      // the token as a pattern, or the literal text to show
  DateTokenRole role = DateTokenRole::literal;
  DateFieldKind mode = DateFieldKind::day;  // the strip unit of a field token
  bool mayUnderline = true;                  // weekday tokens never underline
  bool operator==(const DateToken&) const = default;
};

// The tokens of a locale's "yMMMEd" pattern ("EEE, MMM d, y" gives the
// weekday, ", ", the month name, " ", the day, ", ", the year).
std::vector<DateToken> compactDateTokens(std::string_view pattern);

}  // namespace orvane::home
