/*
 * Turns the plain-text forecast into day columns. readFlareForecastDays walks the lines once,
 * remembering the latest line with three or more day labels and the percentages of the two
 * blackout rows, then joins them by position. Each label goes through forecastDayDate, which takes
 * the year from `now` because a label carries none. A value that does not read leaves its own
 * field empty instead of dropping the column.
 */
#include "weather/sun_imagery/core/flare_forecast.h"

#include <array>
#include <charconv>
#include <regex>
#include <string>

#include "base/text_lines.h"
#include "weather/space_weather/core/space_weather_text.h"

namespace orvane::weather {

namespace {

const std::regex& dayLabelPattern() {
  // Finds labels anywhere in a line. A title such as "Jan 15-Jan 17 2025" gives two, too few to
  // pass for the table header.
  static const std::regex pattern("[A-Z][a-z]{2}\\s+\\d{1,2}");
  return pattern;
}

std::vector<std::string> dayLabelsOf(const std::string& line) {
  std::vector<std::string> labels;
  for (std::sregex_iterator it(line.begin(), line.end(), dayLabelPattern()), end; it != end; ++it) {
    labels.push_back(it->str());
  }
  return labels;
}

// The percentages of a table row; a number too large for an int is none.
std::vector<std::optional<int>> percentagesOf(const std::string& line) {
  static const std::regex pattern("(\\d+)%");
  std::vector<std::optional<int>> values;
  for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it) {
    const std::string digits = (*it)[1].str();
    int value = 0;
    const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The empty entry keeps later columns in place: "10% 99999999999% 5%" gives 10, none, 5.
    values.push_back(error == std::errc() ? std::optional<int>(value) : std::nullopt);
  }
  return values;
}

std::optional<int> at(const std::vector<std::optional<int>>& row, std::size_t j) {
  return j < row.size() ? row[j] : std::nullopt;
}

}  // namespace

std::optional<std::vector<FlareForecastDay>> readFlareForecastDays(std::string_view text,
                                                                    const base::DateTime& now) {
  // A row without percentages counts as not found yet: a later line may
  // still give it.
  std::optional<std::string> header;
  std::vector<std::string> labels;
  std::vector<std::optional<int>> r1r2;
  std::vector<std::optional<int>> r3;
  for (std::string_view lineView : base::splitLines(text)) {
    const std::string line(lineView);
    if (dayLabelsOf(line).size() >= 3) header = line;
    const std::size_t first = line.find_first_not_of(" \t\r\n\f\v");
    // A blank line has no first character, and substr(npos) would throw, so it becomes an empty
    // view.
    const std::string_view trimmed = first == std::string::npos ? std::string_view() : lineView.substr(first);
    if (r1r2.empty() && trimmed.starts_with("R1-R2")) {
      r1r2 = percentagesOf(line);
      // Takes the header as it stands at this row. Once the row has given percentages, day labels
      // further down change nothing.
      if (header) labels = dayLabelsOf(*header);
      continue;
    }
    if (r3.empty() && trimmed.starts_with("R3")) r3 = percentagesOf(line);
  }
  if (labels.empty()) return std::nullopt;
  std::vector<FlareForecastDay> days;
  for (std::size_t j = 0; j < labels.size(); ++j) {
    days.push_back({forecastDayDate(labels[j], now), at(r1r2, j), at(r3, j)});
  }
  return days;
}

std::optional<base::DateTime> forecastDayDate(std::string_view label, const base::DateTime& now) {
  static const std::regex pattern("([A-Za-z]{3})\\s+(\\d{1,2})");
  // A named copy, because `match` keeps iterators into this string.
  const std::string trimmed(trimSpace(label));
  std::smatch match;
  if (!std::regex_match(trimmed, match, pattern)) return std::nullopt;
  static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // 0 means no month found. The comparison is case-sensitive, so "jan" fits the pattern but still
  // gives none.
  int month = 0;
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    if (match[1].str() == kMonths[i]) month = static_cast<int>(i) + 1;
  }
  // The pattern allows at most two digits, so stoi cannot overflow here.
  const int day = std::stoi(match[2].str());
  if (month == 0 || day < 1) return std::nullopt;
  const base::DateTime localNow = now.toLocal();
  const auto dateIn = [&](std::int64_t year) -> std::optional<base::DateTime> {
    const base::DateTime date = base::DateTime::local(year, month, day);
    // No carrying over: "Feb 30" is no day.
    if (date.month() != month || date.day() != day) return std::nullopt;
    return date;
  };
  // With `now` on 30 December 2025, "Jan 1" first becomes 1 January 2025, 363 days back, and so
  // moves to 1 January 2026.
  const std::optional<base::DateTime> candidate = dateIn(localNow.year());
  // A late-December forecast lists January days of the next year.
  if (candidate && *candidate < localNow - base::Duration::days(60)) return dateIn(localNow.year() + 1);
  return candidate;
}

}  // namespace orvane::weather
