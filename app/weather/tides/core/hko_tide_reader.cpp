/*
 * Turns two yearly comma-separated tables in Hong Kong time into UTC tide data. Both readers share
 * one line walk that cleans the text, skips the heading and passes month, day and fields to a
 * callback; the year comes from the caller. The hourly reader takes a fixed column for each hour,
 * while the high and low reader walks time and height pairs and leaves the marking to
 * classifyTideExtremes.
 */
#include "weather/tides/core/hko_tide_reader.h"

#include <string>
#include <utility>

#include "base/text_lines.h"
#include "base/text_trim.h"
#include "weather/tides/core/tide_read_error.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/core/tide_json_values.h"
#include "weather/tides/core/tide_text_fields.h"

namespace orvane::weather {
namespace {

constexpr int kHongKongOffsetHours = 8;

// The returned views point into the line's text and copy nothing. Empty fields are kept so that
// positions stay fixed: "1,,3" gives three fields, and an empty line gives one empty field.
std::vector<std::string_view> commaFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t comma = line.find(',', begin);
    fields.push_back(line.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin));
    if (comma == std::string_view::npos) return fields;
    begin = comma + 1;
  }
}

// The table's data lines (heading skipped) split into fields, each with at
// least `minFields` fields and a readable month and day.
template <typename Visit>
void forEachDayLine(std::string_view text, std::size_t minFields, Visit visit) {
  // Lines and fields are views into this string, so it must outlive the loop, and a callback must
  // not keep its fields after returning.
  const std::string cleaned = withoutByteOrderMarks(text);
  const std::vector<std::string_view> lines = base::splitLines(cleaned);
  for (std::size_t index = 1; index < lines.size(); ++index) {
    const std::vector<std::string_view> fields = commaFields(lines[index]);
    if (fields.size() < minFields) continue;
    const std::optional<int> month = parseTideWholeNumber(fields[0]);
    const std::optional<int> day = parseTideWholeNumber(fields[1]);
    if (!month || !day) continue;
    visit(*month, *day, fields);
  }
}

}  // namespace

std::vector<TidePoint> readHkoHourly(std::string_view text, int year) {
  std::vector<TidePoint> points;
  bool anyLine = false;
  // Month, day and 24 heights make 26 fields, which keeps the highest index used below, 1 + 24 =
  // 25, in range.
  forEachDayLine(text, 26, [&](int month, int day, const std::vector<std::string_view>& fields) {
    anyLine = true;
    for (int hour = 1; hour <= 24; ++hour) {
      const std::optional<double> height = tideNumberOfText(fields[1 + hour]);
      if (!height) continue;
      // Hour 1 becomes -7, which is 17:00 UTC on the previous day; hour 24, the local midnight
      // ending the day, becomes 16:00 UTC on the same day.
      const auto time = utcInstantOfFields(year, month, day, hour - kHongKongOffsetHours, 0);
      if (time) points.push_back({.time = *time, .height = *height});
    }
  });
  // A line counts once its date is readable, so a table with dates but no readable heights gives
  // an empty list instead of throwing.
  if (!anyLine) throw TideReadError("Hong Kong Observatory hourly heights", "no line with month, day and 24 heights");
  return points;
}

std::vector<TideExtreme> readHkoHighLow(std::string_view text, int year) {
  std::vector<std::pair<base::DateTime, double>> waters;
  bool anyLine = false;
  forEachDayLine(text, 4, [&](int month, int day, const std::vector<std::string_view>& fields) {
    anyLine = true;
    // Pairs start after month and day; a last field without a partner is ignored.
    for (std::size_t j = 2; j + 1 < fields.size(); j += 2) {
      const std::string_view clock = base::trimmedText(fields[j]);
      const std::optional<double> height = tideNumberOfText(fields[j + 1]);
      if (clock.size() != 4 || !height) continue;
      const std::optional<int> hhmm = parseTideWholeNumber(clock);
      if (!hhmm || *hhmm < 0) continue;
      // "0130" is read as 130, giving hour 1 and minute 30, and so 17:30 UTC on the previous day.
      const auto time = utcInstantOfFields(year, month, day, *hhmm / 100 - kHongKongOffsetHours, *hhmm % 100);
      if (time) waters.emplace_back(*time, *height);
    }
  });
  if (!anyLine) throw TideReadError("Hong Kong Observatory high and low waters", "no line with month and day");
  return classifyTideExtremes(std::move(waters));
}

}  // namespace orvane::weather
