/*
 * Reads fixed-column comet lines into a table of orbital elements. parseMpcCometElements cuts the
 * text at line feeds, lineElements slices each line with field and converts the slices with
 * wholeField and numberField, and an empty optional from any required column drops the whole line.
 * Damaged input therefore costs single comets, not the table.
 */
#include "planning/comets_meteors/core/mpc_comet_elements.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "astronomy/engine/julian_day.h"
#include "base/text_trim.h"

namespace orvane::planning {
namespace {

// Lower than kNameStart on purpose of the check order: a line of 100 characters passes the length
// test, then yields an empty name in lineElements and is dropped there.
constexpr std::size_t kShortestLine = 100;
constexpr std::size_t kNameStart = 102;
constexpr std::size_t kNameEnd = 158;

// The trimmed characters [from, to) of a line.
std::string_view field(std::string_view line, std::size_t from, std::size_t to) {
  // substr throws when its start lies beyond the end, so short lines are answered here. The end is
  // clamped too: in a 120-character line the name field covers 102 to 119.
  if (from >= line.size()) return {};
  return base::trimmedText(line.substr(from, std::min(to, line.size()) - from));
}

// from_chars does not accept a leading plus, so it is removed first. It also stops quietly at the
// first foreign character, so the end check is what rejects "12x".
std::optional<int> wholeField(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> numberField(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads "inf" and "nan" as valid numbers; isfinite keeps them out of the orbit.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<CometOrbitalElements> lineElements(std::string_view line) {
  const std::string_view name = field(line, kNameStart, kNameEnd);
  if (name.empty()) return std::nullopt;
  const auto year = wholeField(field(line, 14, 18));
  const auto month = wholeField(field(line, 19, 21));
  const auto day = numberField(field(line, 22, 29));
  const auto q = numberField(field(line, 30, 39));
  const auto e = numberField(field(line, 41, 49));
  const auto w = numberField(field(line, 51, 59));
  const auto node = numberField(field(line, 61, 69));
  const auto inclination = numberField(field(line, 71, 79));
  if (!year || !month || !day || !q || !e || !w || !node || !inclination) return std::nullopt;
  // A month outside the calendar is a damaged line, not a date to carry over.
  if (*month < 1 || *month > 12) return std::nullopt;
  CometOrbitalElements elements;
  elements.orbit = {astro::julianDayOfCalendarDate(*year, *month, *day), *q, *e, *w, *node, *inclination};
  // The defaults also replace text that does not read as a number, so a bad magnitude column does
  // not cost the comet its orbit.
  elements.m1 = numberField(field(line, 91, 95)).value_or(8.0);
  elements.k1 = numberField(field(line, 96, 100)).value_or(10.0);
  elements.fullName = std::string(name);
  return elements;
}

}  // namespace

CometElementsTable parseMpcCometElements(std::string_view text) {
  CometElementsTable table;
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    const std::string_view line = text.substr(0, feed);
    // Without a final line feed the last line takes the rest, and the emptied text ends the loop.
    text = feed == std::string_view::npos ? std::string_view() : text.substr(feed + 1);
    if (line.size() < kShortestLine) continue;
    std::optional<CometOrbitalElements> elements = lineElements(line);
    if (!elements) continue;
    // The key is built before the move below empties fullName.
    const std::string key = normalizeCometKey(cometDesignationFromFullName(elements->fullName));
    if (!key.empty()) table.insert_or_assign(key, std::move(*elements));
  }
  return table;
}

}  // namespace orvane::planning
