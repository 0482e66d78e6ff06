/*
 * Decides whether a search result passes the chosen time-of-day and moon-phase filters, and
 * converts filters to and from their names. Within a group the choices are alternatives: one
 * matching altitude band or one matching phase is enough. Across groups they add up, so a half of
 * the day narrows the bands and superMoon narrows the phases. The enum values index the name
 * tables, so both must keep the same order.
 */
#include "common/sky/sky_time_filters.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/context/sky_body_positions.h"

namespace orvane::common::inline sky {
namespace {

// Reordering the enum without this table would silently swap names, and changing a name would make
// a stored one unreadable.
constexpr std::array<std::string_view, 9> kTimeFilterNames{
    "daytime", "golden", "blue", "civil", "nautical", "astronomical", "night", "beforeMidnight", "afterMidnight"};
constexpr std::array<std::string_view, 9> kPhaseFilterNames{
    "newMoon",       "waxingCrescent", "firstQuarter",   "waxingGibbous", "full",
    "waningGibbous", "lastQuarter",    "waningCrescent", "superMoon"};

// The mean distance of the Moon (km).
constexpr double kMeanMoonDistanceKm = 384402;
constexpr double kSuperMoonGain = 0.14;

// Bands may overlap: 3 degrees is both daytime and golden, -5 both blue and civil. The twilight
// bands include their lower limit, so -6 is civil, -12 nautical and -18 astronomical. NaN lies in
// no band.
bool inBand(SkyTimeFilter filter, double a) {
  switch (filter) {
    case SkyTimeFilter::daytime:
      return a >= -0.83;
    case SkyTimeFilter::golden:
      return a >= -0.83 && a <= 6;
    case SkyTimeFilter::blue:
      return a >= -8 && a <= -4;
    case SkyTimeFilter::civil:
      return a >= -6 && a < -0.83;
    case SkyTimeFilter::nautical:
      return a >= -12 && a < -6;
    case SkyTimeFilter::astronomical:
      return a >= -18 && a < -12;
    case SkyTimeFilter::night:
      return a < -18;
    // The halves of the day depend on the hour, not the altitude, and are judged in
    // passesTimeFilters.
    case SkyTimeFilter::beforeMidnight:
    case SkyTimeFilter::afterMidnight:
      return false;
  }
  return false;
}

bool isBand(SkyTimeFilter filter) {
  return filter != SkyTimeFilter::beforeMidnight && filter != SkyTimeFilter::afterMidnight;
}

template <typename T>
bool has(const std::vector<T>& values, T value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

std::string_view skyTimeFilterName(SkyTimeFilter filter) { return kTimeFilterNames[static_cast<std::size_t>(filter)]; }

std::string_view skyMoonPhaseFilterName(SkyMoonPhaseFilter filter) {
  return kPhaseFilterNames[static_cast<std::size_t>(filter)];
}

// The match is exact, including case; an unknown name gives nullopt.
std::optional<SkyTimeFilter> skyTimeFilterNamed(std::string_view name) {
  for (const SkyTimeFilter f : kSkyTimeFilters) {
    if (skyTimeFilterName(f) == name) return f;
  }
  return std::nullopt;
}

std::optional<SkyMoonPhaseFilter> skyMoonPhaseFilterNamed(std::string_view name) {
  for (const SkyMoonPhaseFilter f : kSkyMoonPhaseFilters) {
    if (skyMoonPhaseFilterName(f) == name) return f;
  }
  return std::nullopt;
}

bool passesTimeFilters(const std::vector<SkyTimeFilter>& filters, int hour, double sunAltitude) {
  if (filters.empty()) return true;
  if (std::any_of(filters.begin(), filters.end(), isBand)) {
    const bool inSome = std::any_of(filters.begin(), filters.end(),
                                    [&](SkyTimeFilter f) { return isBand(f) && inBand(f, sunAltitude); });
    if (!inSome) return false;
  }
  const bool before = has(filters, SkyTimeFilter::beforeMidnight);
  const bool after = has(filters, SkyTimeFilter::afterMidnight);
  // Selecting both halves cancels the hour test. With one selected, hour 23 passes just as
  // beforeMidnight and hour 2 just as afterMidnight.
  if (before && !after) return hour >= 12;
  if (after && !before) return hour <= 12;
  return true;
}

SkyMoonPhaseFilter phaseFilterOfAngle(double phaseAngle) {
  // The cast goes by number, so the first eight members must stay in the order of the enum that
  // moonPhaseOf returns.
  return static_cast<SkyMoonPhaseFilter>(static_cast<int>(moonPhaseOf(phaseAngle)));
}

bool passesPhaseFilters(const std::vector<SkyMoonPhaseFilter>& filters, double phaseAngle, double moonDistanceKm) {
  if (filters.empty()) return true;
  const SkyMoonPhaseFilter phase = phaseFilterOfAngle(phaseAngle);
  if (has(filters, SkyMoonPhaseFilter::superMoon)) {
    // Writing !(d > 0) also rejects a NaN distance, and it keeps zero out of the division below.
    if (phase != SkyMoonPhaseFilter::full || !(moonDistanceKm > 0) || moonDistanceKm > kMeanMoonDistanceKm) {
      return false;
    }
    // The limit falls near 372,000 km: a full moon at 370,000 km gains about 0.165 and passes, one
    // at 375,000 km gains about 0.104 and fails.
    if (std::pow(kMeanMoonDistanceKm / moonDistanceKm, 4) - 1 < kSuperMoonGain) return false;
  }
  const bool anyOther = std::any_of(filters.begin(), filters.end(),
                                    [](SkyMoonPhaseFilter f) { return f != SkyMoonPhaseFilter::superMoon; });
  // superMoon alone is settled by now. Combined with other phases, the full phase must be among
  // them too, so superMoon with newMoon lets nothing through.
  if (!anyOther) return true;
  return has(filters, phase);
}

}  // namespace orvane::common::sky
