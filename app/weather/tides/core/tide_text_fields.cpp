/*
 * Reads and writes the small text fields found in tide service answers: whole numbers, instants,
 * byte order marks and UTC timestamps. The parsers report unusable input as nullopt rather than
 * throwing, so callers can skip a field or entry. Instants come out in UTC, whichever way they
 * were given.
 */
#include "weather/tides/core/tide_text_fields.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/number_text.h"
#include "base/text_trim.h"

namespace orvane::weather {

std::optional<int> parseTideWholeNumber(std::string_view text) {
  text = base::trimmedText(text);
  // std::from_chars does not accept a leading plus, so one is removed first: " +12 " gives 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: the error catches text without a number and values beyond int, the end
  // pointer catches trailing characters as in "12 cm".
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string withoutByteOrderMarks(std::string_view text) {
  // The second form is the UTF-8 mark misread as Latin-1 and encoded as UTF-8 once more, which
  // doubles its three bytes to six.
  static constexpr std::string_view kMarks[] = {"\xEF\xBB\xBF", "\xC3\xAF\xC2\xBB\xC2\xBF"};
  std::string result(text);
  for (std::string_view mark : kMarks) {
    // Erasing pulls the following text to `at`, so the search resumes at the same position and
    // catches adjacent marks.
    for (std::size_t at = result.find(mark); at != std::string::npos; at = result.find(mark, at)) {
      result.erase(at, mark.size());
    }
  }
  return result;
}

std::optional<base::DateTime> parseTideInstant(std::string_view text) {
  const std::optional<base::DateTime> parsed = base::DateTime::tryParse(base::trimmedText(text));
  if (!parsed) return std::nullopt;
  if (parsed->isUtc()) return parsed;
  // No zone: the wall-clock fields are UTC.
  return base::DateTime::utc(parsed->year(), parsed->month(), parsed->day(), parsed->hour(), parsed->minute(),
                             parsed->second(), parsed->millisecond(), parsed->microsecond());
}

std::optional<base::DateTime> utcInstantOfFields(long long year, long long month, long long day, long long hour,
                                                 long long minute, long long second) {
  // Fields of an answer can be any number; ones far outside the calendar
  // would overflow the field arithmetic, so they are refused first.
  constexpr long long kLimit = 100'000'000;
  for (long long field : {year, month, day, hour, minute, second}) {
    if (field > kLimit || field < -kLimit) return std::nullopt;
  }
  try {
    return base::DateTime::utc(year, month, day, hour, minute, second);
  } catch (const std::out_of_range&) {
    // Turns the calendar's range error into the same nullopt as the limit above, so callers handle
    // a single kind of failure.
    return std::nullopt;
  }
}

std::string formatTideUtcSeconds(const base::DateTime& instant) {
  const base::DateTime t = instant.toUtc();
  // Fractions of a second are cut off, not rounded: 12:00:59.9 ends in "12:00:59Z". The year is
  // written without padding.
  return std::to_string(t.year()) + "-" + base::zeroPadded(t.month(), 2) + "-" + base::zeroPadded(t.day(), 2) + "T" +
         base::zeroPadded(t.hour(), 2) + ":" + base::zeroPadded(t.minute(), 2) + ":" +
         base::zeroPadded(t.second(), 2) + "Z";
}

// Both ends belong to the window: a time equal to windowStart or windowEnd is not outside.
bool isOutsideTideWindow(const base::DateTime& time, const base::DateTime& windowStart,
                         const base::DateTime& windowEnd) {
  return time.isBefore(windowStart) || time.isAfter(windowEnd);
}

}  // namespace orvane::weather
