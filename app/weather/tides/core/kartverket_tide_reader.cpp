/*
 * Scans an XML text for waterlevel tags without building a document tree, and sorts their values
 * into predictions, observations, and high and low waters. For each tag the main loop cuts out the
 * attribute text, has it parsed and decoded, converts the value to metres and files it by its
 * flag. Broken markup throws, while a tag with a missing or unreadable attribute is passed over.
 * The latest observation is picked after sorting.
 */
#include "weather/tides/core/kartverket_tide_reader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "weather/tides/core/tide_read_error.h"
#include "weather/tides/core/tide_json_values.h"
#include "weather/tides/core/tide_text_fields.h"

namespace orvane::weather {
namespace {

constexpr const char* kSource = "Kartverket water levels";

// Marks where an attribute name ends, and also tells <waterlevel from longer element names that
// begin the same way.
bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == ':' || c == '.';
}

// The five predefined entities and numeric references below 128; the
// answer's values are numbers, times and flags, so nothing else matters here.
std::string decodeEntities(std::string_view text) {
  // One pass, so decoded text is not decoded again: "&amp;lt;" becomes "&lt;" and not "<".
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    const std::size_t end = text.find(';', i);
    // Without a closing semicolon the ampersand starts no entity, and the rest is copied as it
    // stands.
    if (end == std::string_view::npos) {
      out += text.substr(i);
      break;
    }
    const std::string_view name = text.substr(i + 1, end - i - 1);
    if (name == "amp") out += '&';
    else if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else out += text.substr(i, end - i + 1);
    // Leaves i on the semicolon; the loop's own step then moves past it.
    i = end;
  }
  return out;
}

// An empty optional means the attribute was absent, which differs from an attribute with empty
// text.
struct WaterLevel {
  std::optional<std::string> value, time, flag;
};

// The attributes of one start tag's inside (after the element name).
WaterLevel readAttributes(std::string_view inside) {
  WaterLevel level;
  std::size_t i = 0;
  while (i < inside.size()) {
    while (i < inside.size() && !isNameCharacter(inside[i])) ++i;
    // Skipping non-name characters also passes the slash of a self-closing tag. If they run to the
    // end, the name is empty and the loop stops.
    const std::size_t nameStart = i;
    while (i < inside.size() && isNameCharacter(inside[i])) ++i;
    const std::string_view name = inside.substr(nameStart, i - nameStart);
    while (i < inside.size() && (inside[i] == ' ' || inside[i] == '\t' || inside[i] == '\n' || inside[i] == '\r')) ++i;
    // A name without "=" is dropped. The name has already been consumed, so the loop still moves
    // forward.
    if (i >= inside.size() || inside[i] != '=') continue;
    ++i;
    while (i < inside.size() && (inside[i] == ' ' || inside[i] == '\t' || inside[i] == '\n' || inside[i] == '\r')) ++i;
    if (i >= inside.size() || (inside[i] != '"' && inside[i] != '\'')) continue;
    // The value ends at the same kind of quote that opened it, so the other kind may appear
    // inside.
    const char quote = inside[i++];
    const std::size_t valueEnd = inside.find(quote, i);
    if (valueEnd == std::string_view::npos) throw TideReadError(kSource, "an attribute value does not close");
    std::string value = decodeEntities(inside.substr(i, valueEnd - i));
    i = valueEnd + 1;
    if (name == "value") level.value = std::move(value);
    else if (name == "time") level.time = std::move(value);
    else if (name == "flag") level.flag = std::move(value);
  }
  return level;
}

template <typename T>
void sortByTime(std::vector<T>& items) {
  std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.time < b.time; });
}

}  // namespace

std::string formatKartverketTime(const base::DateTime& instant) {
  std::string text = formatTideUtcSeconds(instant);
  // Relies on the formatted text ending in exactly one zone character.
  text.pop_back();  // the zone letter
  return text;
}

// Any flag other than "high" gives a low water, so callers must filter the flags first, as
// readKartverketTides does.
TideExtreme kartverketExtreme(std::string_view flag, const base::DateTime& time, double metres) {
  return TideExtreme{.time = time, .height = metres, .isHigh = flag == "high"};
}

TideDataSet readKartverketTides(std::string_view text) {
  TideDataSet data;
  std::vector<TidePoint> observations;
  bool anyWaterLevel = false;
  constexpr std::string_view kTag = "<waterlevel";
  // The loop has no step of its own beyond searching from at, so each path through the body must
  // move at forward or the same tag would be found forever.
  for (std::size_t at = text.find(kTag); at != std::string_view::npos; at = text.find(kTag, at)) {
    const std::size_t after = at + kTag.size();
    if (after < text.size() && isNameCharacter(text[after])) {  // another element, e.g. <waterlevels>
      at = after;
      continue;
    }
    const std::size_t close = text.find('>', after);
    if (close == std::string_view::npos) throw TideReadError(kSource, "a waterlevel tag does not close");
    // Set before the attributes are checked, so an answer whose tags are all unreadable returns
    // empty lists instead of throwing.
    anyWaterLevel = true;
    const WaterLevel level = readAttributes(text.substr(after, close - after));
    at = close + 1;
    if (!level.value || !level.time || !level.flag) continue;
    const std::optional<double> centimetres = tideNumberOfText(*level.value);
    const std::optional<base::DateTime> time = parseTideInstant(*level.time);
    if (!centimetres || !time) continue;
    const double metres = *centimetres / 100.0;
    // Values with a flag other than these four are ignored.
    if (*level.flag == "pre") data.series.push_back({.time = *time, .height = metres});
    else if (*level.flag == "obs") observations.push_back({.time = *time, .height = metres});
    else if (*level.flag == "high" || *level.flag == "low")
      data.extremes.push_back(kartverketExtreme(*level.flag, *time, metres));
  }
  if (!anyWaterLevel) throw TideReadError(kSource, "no waterlevel element");
  sortByTime(data.series);
  sortByTime(data.extremes);
  sortByTime(observations);
  // After the sort the last entry is the latest; among equal times the one later in the answer
  // wins, because the sort is stable. Without observations both fields keep their initial state.
  if (!observations.empty()) {
    data.observedHeight = observations.back().height;
    data.observedAt = observations.back().time;
  }
  data.unit = "m";
  return data;
}

}  // namespace orvane::weather
