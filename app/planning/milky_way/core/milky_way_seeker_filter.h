#pragma once

#include <optional>
#include <set>
#include <vector>

#include "astronomy/engine/milky_way_rows.h"
#include "base/zone_rules.h"
#include "planning/sky_events/core/horizon_moon_events.h"  // azimuthDistance

namespace orvane::planning {

// The Moon's phase octants in the order of its phase angle, then no Moon and
// a near (super) Moon.
enum class MoonPhaseBucket {
  newMoon,
  waxingCrescent,
  firstQuarter,
  waxingGibbous,
  full,
  waningGibbous,
  lastQuarter,
  waningCrescent,
  moonDown,
  superMoon,
};
inline constexpr MoonPhaseBucket kMoonPhaseBuckets[] = {
    MoonPhaseBucket::newMoon,       MoonPhaseBucket::waxingCrescent, MoonPhaseBucket::firstQuarter,
    MoonPhaseBucket::waxingGibbous, MoonPhaseBucket::full,           MoonPhaseBucket::waningGibbous,
    MoonPhaseBucket::lastQuarter,   MoonPhaseBucket::waningCrescent, MoonPhaseBucket::moonDown,
    MoonPhaseBucket::superMoon};

// Where the Moon stands: low bands in the east (rising) or west (setting),
// high, or framed under the summer or winter arch.
enum class MoonPositionBucket {
  risingLow,
  risingMid,
  risingHigh,
  settingLow,
  settingMid,
  settingHigh,
  high,
  mwEye,
  winterMwEye,
};
inline constexpr MoonPositionBucket kMoonPositionBuckets[] = {
    MoonPositionBucket::risingLow,  MoonPositionBucket::risingMid,  MoonPositionBucket::risingHigh,
    MoonPositionBucket::settingLow, MoonPositionBucket::settingMid, MoonPositionBucket::settingHigh,
    MoonPositionBucket::high,       MoonPositionBucket::mwEye,      MoonPositionBucket::winterMwEye};

// The angle between the Moon and the galactic centre.
enum class MoonGapBucket { under12, from12to24, from24to48, over48 };
inline constexpr MoonGapBucket kMoonGapBuckets[] = {MoonGapBucket::under12, MoonGapBucket::from12to24,
                                                    MoonGapBucket::from24to48, MoonGapBucket::over48};

// Four independent restrictions of the seeker's rows; an empty set leaves its
// dimension free.
struct MilkyWaySeekerFilter {
  std::set<int> weekdays;  // 1 Monday ... 7 Sunday
  std::set<MoonPhaseBucket> moonPhases;
  std::set<MoonPositionBucket> moonPositions;
  std::set<MoonGapBucket> moonGaps;

  bool isActive() const { return !weekdays.empty() || !moonPhases.empty() || !moonPositions.empty() || !moonGaps.empty(); }
  MilkyWaySeekerFilter withWeekdays(std::set<int> set) const;
  MilkyWaySeekerFilter withMoonPhases(std::set<MoonPhaseBucket> set) const;
  MilkyWaySeekerFilter withMoonPositions(std::set<MoonPositionBucket> set) const;
  MilkyWaySeekerFilter withMoonGaps(std::set<MoonGapBucket> set) const;

  bool operator==(const MilkyWaySeekerFilter&) const = default;
};

// The weekday is that of the row's instant in localZone (the device's).
bool rowPassesFilter(const MilkyWaySeekerFilter& filter, const astro::MilkyWayCompositionRow& row,
                     const base::IanaZone& localZone);
// The rows that pass, in their order.
std::vector<astro::MilkyWayCompositionRow> filteredRows(const MilkyWaySeekerFilter& filter,
                                                        const std::vector<astro::MilkyWayCompositionRow>& rows,
                                                        const base::IanaZone& localZone);

bool moonPhaseMatches(const MilkyWaySeekerFilter& filter, const astro::MilkyWayCompositionRow& row);
bool moonPositionMatches(const MilkyWaySeekerFilter& filter, const astro::MilkyWayCompositionRow& row);
// None below −6, between 24 and 45 degrees, or for NaN.
std::optional<MoonPositionBucket> moonPositionBucketOf(double moonAltitude, double moonAzimuth);
// The Moon low (−6..6 degrees) within 45 degrees of azimuth under an arch top
// standing 20 to 60 degrees high.
bool isGalaxyEye(const astro::MilkyWayCompositionRow& row, bool winter);
MoonGapBucket moonGapBucketOf(double gap);

}  // namespace orvane::planning
