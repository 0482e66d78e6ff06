/*
 * Decodes fixed-width day lines in Japan time into an hourly series and a list of high and low
 * waters, both in UTC and metres. Each line's date is read first, because every height and clock
 * time on it depends on that date. Both lists are sorted at the end, once all lines are in.
 */
#include "weather/tides/core/jma_tide_reader.h"

#include <algorithm>
#include <optional>

#include "base/text_lines.h"
#include "weather/tides/core/tide_read_error.h"
#include "weather/tides/core/tide_text_fields.h"

namespace orvane::weather {
namespace {

constexpr int kJapanOffsetHours = 9;
// Eight slots of 7 characters from column 80 end at 80 + 56 = 136, so a line this long holds every
// field and no substr starts past its end.
constexpr std::size_t kMinLineLength = 136;

std::optional<int> field(std::string_view line, std::size_t column, std::size_t width) {
  return parseTideWholeNumber(line.substr(column, width));
}

}  // namespace

TideDataSet readJmaTideText(std::string_view text, int year) {
  TideDataSet data;
  bool anyLine = false;
  // For 2025 this is 2000, and a line's "25" makes it 2025 again.
  const int century = year - year % 100;
  for (std::string_view line : base::splitLines(text)) {
    if (line.size() < kMinLineLength) continue;
    const std::optional<int> yy = field(line, 72, 2);
    const std::optional<int> month = field(line, 74, 2);
    const std::optional<int> day = field(line, 76, 2);
    if (!yy || !month || !day) continue;
    anyLine = true;
    const int fullYear = century + *yy;
    for (int hour = 0; hour < 24; ++hour) {
      const std::optional<int> centimetres = field(line, static_cast<std::size_t>(hour) * 3, 3);
      if (!centimetres || *centimetres == 999) continue;
      // Hour 0 becomes -9, which is 15:00 UTC on the previous day.
      const auto time = utcInstantOfFields(fullYear, *month, *day, hour - kJapanOffsetHours, 0);
      if (time) data.series.push_back({.time = *time, .height = *centimetres / 100.0});
    }
    for (int slot = 0; slot < 8; ++slot) {
      // Slot 3 starts at column 101 and slot 4, the first low water, at column 108.
      const std::size_t column = 80 + static_cast<std::size_t>(slot) * 7;
      const std::optional<int> hhmm = field(line, column, 4);
      const std::optional<int> centimetres = field(line, column + 4, 3);
      // The 9999 and 999 fillers are valid numbers, so they must be dropped by value; a failed
      // parse does not catch them.
      if (!hhmm || *hhmm == 9999 || *hhmm < 0 || !centimetres || *centimetres == 999) continue;
      const int hour = *hhmm / 100;
      const int minute = *hhmm % 100;
      if (hour > 23 || minute >= 60) continue;
      const auto time = utcInstantOfFields(fullYear, *month, *day, hour - kJapanOffsetHours, minute);
      // The kind comes from the slot's position in the line, not from comparing heights.
      if (time) data.extremes.push_back({.time = *time, .height = *centimetres / 100.0, .isHigh = slot < 4});
    }
  }
  if (!anyLine) throw TideReadError("JMA tide text", "no day line of at least 136 characters with year, month and day");
  std::stable_sort(data.series.begin(), data.series.end(),
                   [](const TidePoint& a, const TidePoint& b) { return a.time < b.time; });
  std::stable_sort(data.extremes.begin(), data.extremes.end(),
                   [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  data.unit = "m";
  return data;
}

}  // namespace orvane::weather
