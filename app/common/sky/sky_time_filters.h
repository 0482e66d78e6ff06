#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace orvane::common::inline sky {

// The time-of-day filters of the sky searches and the landmark shots: seven bands of the Sun's altitude
// at a result's best moment, then the two halves of the day by its local hour.
enum class SkyTimeFilter { daytime, golden, blue, civil, nautical, astronomical, night, beforeMidnight, afterMidnight };
inline constexpr SkyTimeFilter kSkyTimeFilters[] = {
    SkyTimeFilter::daytime,  SkyTimeFilter::golden,       SkyTimeFilter::blue,
    SkyTimeFilter::civil,    SkyTimeFilter::nautical,     SkyTimeFilter::astronomical,
    SkyTimeFilter::night,    SkyTimeFilter::beforeMidnight, SkyTimeFilter::afterMidnight,
};

// The moon-phase filters: the eight named phases in the order of
// common::MoonPhase, then close full moons.
enum class SkyMoonPhaseFilter {
  newMoon,
  waxingCrescent,
  firstQuarter,
  waxingGibbous,
  full,
  waningGibbous,
  lastQuarter,
  waningCrescent,
  superMoon,
};
inline constexpr SkyMoonPhaseFilter kSkyMoonPhaseFilters[] = {
    SkyMoonPhaseFilter::newMoon,       SkyMoonPhaseFilter::waxingCrescent, SkyMoonPhaseFilter::firstQuarter,
    SkyMoonPhaseFilter::waxingGibbous, SkyMoonPhaseFilter::full,           SkyMoonPhaseFilter::waningGibbous,
    SkyMoonPhaseFilter::lastQuarter,   SkyMoonPhaseFilter::waningCrescent, SkyMoonPhaseFilter::superMoon,
};

// Member names as stored in the preferences ("daytime", "superMoon").
std::string_view skyTimeFilterName(SkyTimeFilter filter);
std::string_view skyMoonPhaseFilterName(SkyMoonPhaseFilter filter);
std::optional<SkyTimeFilter> skyTimeFilterNamed(std::string_view name);
std::optional<SkyMoonPhaseFilter> skyMoonPhaseFilterNamed(std::string_view name);

// Whether a best moment at local `hour` with the Sun at `sunAltitude`
// (degrees) passes: in one of the selected altitude bands (when any band is
// selected), and in the selected half of the day when exactly one half is
// selected (hour 12 belongs to both). An empty selection passes everything.
bool passesTimeFilters(const std::vector<SkyTimeFilter>& filters, int hour, double sunAltitude);

// The filter of the phase of a phase angle (degrees, 0 full, 180 new).
SkyMoonPhaseFilter phaseFilterOfAngle(double phaseAngle);

// Whether a Moon with this phase angle and distance (km) passes: with
// superMoon selected it must be a full moon at least 14 % brighter than at the
// mean distance ((384402 / d)⁴ − 1 ≥ 0.14); with any other member selected its
// phase must be selected. An empty selection passes everything.
bool passesPhaseFilters(const std::vector<SkyMoonPhaseFilter>& filters, double phaseAngle, double moonDistanceKm);


}  // namespace orvane::common::sky
