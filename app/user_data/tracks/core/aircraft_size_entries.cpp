/*
 * Turns aircraft type rows into a name-sorted list to pick from, and narrows that list by a query.
 * A length from the row is marked exact; otherwise a built-in table supplies an estimate by icon
 * class, and a row with neither is left out. Sorting and searching lower-case text the same way,
 * one byte at a time.
 */
#include "user_data/tracks/core/aircraft_size_entries.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace orvane::user_data {
namespace {

constexpr std::array<std::pair<std::string_view, double>, 20> kTypicalLengths{{
    {"cessna", 8.0},     {"twin_small", 10.0}, {"twin_large", 18.0}, {"hi_perf", 12.0},
    {"f35", 15.7},       {"a10", 16.3},        {"b1", 44.5},         {"ah64", 17.7},
    {"v22", 19.2},       {"f18", 17.1},        {"b2", 21.0},         {"jet_nonswept", 12.0},
    {"jet_swept", 18.0}, {"airliner", 38.0},   {"heavy_2e", 58.0},   {"heavy_4e", 65.0},
    {"helicopter", 12.0}, {"glider", 8.0},     {"balloon", 20.0},    {"uav", 2.0},
}};

std::string lowered(std::string_view text) {
  std::string out(text);
  // Taken as unsigned char because tolower is undefined for negative values, which UTF-8 bytes can
  // be.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<double> typicalLengthByIconClass(std::string_view iconClass) {
  for (const auto& [name, metres] : kTypicalLengths) {
    if (name == iconClass) return metres;
  }
  return std::nullopt;
}

std::vector<AircraftSizeEntry> buildAircraftSizeEntries(const std::vector<AircraftTypeRow>& rows) {
  std::vector<AircraftSizeEntry> entries;
  for (const AircraftTypeRow& row : rows) {
    const std::string name = row.name.value_or(row.icaoType);
    if (row.lengthM) {
      entries.push_back({row.icaoType, true, *row.lengthM, name});
      continue;
    }
    // A model name settles the class even when the table lacks it: the row is then dropped without
    // trying the icon name.
    const std::optional<std::string>& iconClass = row.modelName ? row.modelName : row.resolvedIconName;
    if (!iconClass) continue;
    if (const auto typical = typicalLengthByIconClass(*iconClass)) entries.push_back({row.icaoType, false, *typical, name});
  }
  // Stable, so names that differ only in case keep the order of the rows.
  std::stable_sort(entries.begin(), entries.end(), [](const AircraftSizeEntry& a, const AircraftSizeEntry& b) {
    return lowered(a.name) < lowered(b.name);
  });
  return entries;
}

std::vector<AircraftSizeEntry> filterAircraftEntries(const std::vector<AircraftSizeEntry>& entries,
                                                     std::string_view query) {
  const std::string needle = lowered(trimmed(query));
  // A query of blanks alone also ends here.
  if (needle.empty()) return entries;
  std::vector<AircraftSizeEntry> kept;
  for (const AircraftSizeEntry& entry : entries) {
    if (lowered(entry.name).find(needle) != std::string::npos || lowered(entry.code).find(needle) != std::string::npos) {
      kept.push_back(entry);
    }
  }
  return kept;
}

}  // namespace orvane::user_data
