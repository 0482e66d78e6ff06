/*
 * Turns KML time text into epoch milliseconds by trying the shortest forms first: a bare year,
 * then year and month, then a full date-time handed to the general parser. Whatever fails on the
 * way, by result or by exception, ends as no value.
 */
#include "map/regions/core/kml_time.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/date_time.h"
#include "base/text_trim.h"

namespace orvane::map {
namespace {

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Whether the text ends in "Z" or a numeric offset (+hh, +hhmm, +hh:mm) after its time.
bool hasZone(std::string_view text) {
  if (text.ends_with('Z') || text.ends_with('z')) return true;
  // The search for a sign starts at the time separator, so the dashes in "2024-05-01T10:00" are
  // not taken for an offset.
  const std::size_t t = text.find_first_of("Tt ");
  if (t == std::string_view::npos) return false;
  return text.find_first_of("+-", t) != std::string_view::npos;
}

}  // namespace

std::optional<std::int64_t> parseKmlTime(std::string_view text) {
  text = base::trimmedText(text);
  if (text.empty()) return std::nullopt;
  try {
    if (text.size() == 4 && allDigits(text)) {
      return base::DateTime::utc(std::stoll(std::string(text))).millisecondsSinceEpoch();
    }
    if (text.size() == 7 && allDigits(text.substr(0, 4)) && text[4] == '-' && allDigits(text.substr(5))) {
      const int month = std::stoi(std::string(text.substr(5)));
      if (month < 1 || month > 12) return std::nullopt;
      return base::DateTime::utc(std::stoll(std::string(text.substr(0, 4))), month).millisecondsSinceEpoch();
    }
    std::string full(text);
    // "2024-05-01" is completed to "2024-05-01T00:00:00Z", and "2024-05-01T10:00" gains just the
    // "Z".
    if (!hasZone(text)) full += full.find('T') != std::string::npos ? "Z" : "T00:00:00Z";
    const auto parsed = base::DateTime::tryParse(full);
    if (!parsed) return std::nullopt;
    return parsed->millisecondsSinceEpoch();
  } catch (const std::exception&) {
    // Out of the date-time range: unreadable like any other bad text.
    return std::nullopt;
  }
}

}  // namespace orvane::map
