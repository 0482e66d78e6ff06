/*
 * Two independent helpers without shared state: one ranks the entries of a constellation table by
 * calling rankNightTarget on each and sorting the results, the other reduces a list of alternative
 * names to those that add something to a title.
 */
#include "planning/deep_sky/core/constellation_ranking.h"

#include <algorithm>
#include <set>

#include "base/unicode_text.h"

namespace orvane::planning {

namespace {

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<RankedConstellation> rankConstellationsTonight(const common::ConstellationTable& table,
                                                           const NightWindow& window, double latitude, double longitude,
                                                           const SkyTargetRankingSettings& settings) {
  std::vector<RankedConstellation> ranked;
  for (const auto& [abbreviation, entry] : table) {
    // Right ascension is handed over in degrees, 15 per hour, so 5.5 h becomes 82.5. An entry
    // without a result is left out.
    std::optional<RankedNightTarget> ranking =
        rankNightTarget(window, entry.declination, latitude, longitude, entry.magnitude, entry.raHours * 15, settings);
    if (!ranking) continue;
    ranked.push_back({entry, std::move(*ranking)});
  }
  // The sort must be stable, or entries equal in score and magnitude would lose their table order.
  std::stable_sort(ranked.begin(), ranked.end(), [](const RankedConstellation& a, const RankedConstellation& b) {
    if (a.ranking.score != b.ranking.score) return a.ranking.score > b.ranking.score;
    return a.entry.magnitude < b.entry.magnitude;
  });
  return ranked;
}

std::vector<std::string> uniqueAliases(const std::string& title, const std::vector<std::string>& names) {
  // Seeding the set with the title lets one insert reject both the title and repeats: "Orion" with
  // " orion ", "Hunter" and "HUNTER" leaves "Hunter". The title itself is not trimmed before
  // comparing.
  std::set<std::string> seen{base::lowerCaseText(title)};
  std::vector<std::string> aliases;
  for (const std::string& name : names) {
    std::string alias = trimmed(name);
    if (alias.empty()) continue;
    if (seen.insert(base::lowerCaseText(alias)).second) aliases.push_back(std::move(alias));
  }
  return aliases;
}

}  // namespace orvane::planning
