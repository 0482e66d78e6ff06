/*
 * Decides which rows of the Milky Way search stay visible under the user's chosen restrictions.
 * filteredRows runs rowPassesFilter over the rows and keeps their order; a row must satisfy each
 * non-empty set, while one matching bucket within a set is enough. The phase and position tests
 * depend on the row's Moon altitude, and the position test also compares the Moon with the arch
 * tops. The with... methods return changed copies, so a filter already held elsewhere stays as it
 * was.
 */
#include "planning/milky_way/core/milky_way_seeker_filter.h"

#include <cmath>

#include "base/zoned_date_time.h"

namespace orvane::planning {

namespace {

// Inclusive limit in kilometres, applied only while the Moon is above the horizon.
constexpr double kSuperMoonKm = 360000.0;

}  // namespace

MilkyWaySeekerFilter MilkyWaySeekerFilter::withWeekdays(std::set<int> set) const {
  MilkyWaySeekerFilter copy = *this;
  copy.weekdays = std::move(set);
  return copy;
}

MilkyWaySeekerFilter MilkyWaySeekerFilter::withMoonPhases(std::set<MoonPhaseBucket> set) const {
  MilkyWaySeekerFilter copy = *this;
  copy.moonPhases = std::move(set);
  return copy;
}

MilkyWaySeekerFilter MilkyWaySeekerFilter::withMoonPositions(std::set<MoonPositionBucket> set) const {
  MilkyWaySeekerFilter copy = *this;
  copy.moonPositions = std::move(set);
  return copy;
}

MilkyWaySeekerFilter MilkyWaySeekerFilter::withMoonGaps(std::set<MoonGapBucket> set) const {
  MilkyWaySeekerFilter copy = *this;
  copy.moonGaps = std::move(set);
  return copy;
}

bool rowPassesFilter(const MilkyWaySeekerFilter& filter, const astro::MilkyWayCompositionRow& row,
                     const base::IanaZone& localZone) {
  if (!filter.weekdays.empty()) {
    // The offset is looked up at the row's own instant, in microseconds, so a row at 23:30 UTC on
    // Sunday counts as Monday in a zone one hour ahead.
    const base::ZonedDateTime local =
        base::ZonedDateTime::fromMillisecondsSinceEpoch(row.timeMs, localZone.offsetSecondsAt(row.timeMs * 1000));
    if (!filter.weekdays.contains(local.weekday())) return false;
  }
  if (!filter.moonPhases.empty() && !moonPhaseMatches(filter, row)) return false;
  if (!filter.moonPositions.empty() && !moonPositionMatches(filter, row)) return false;
  if (!filter.moonGaps.empty() && !filter.moonGaps.contains(moonGapBucketOf(row.gap))) return false;
  return true;
}

std::vector<astro::MilkyWayCompositionRow> filteredRows(const MilkyWaySeekerFilter& filter,
                                                        const std::vector<astro::MilkyWayCompositionRow>& rows,
                                                        const base::IanaZone& localZone) {
  std::vector<astro::MilkyWayCompositionRow> kept;
  for (const astro::MilkyWayCompositionRow& row : rows) {
    if (rowPassesFilter(filter, row, localZone)) kept.push_back(row);
  }
  return kept;
}

bool moonPhaseMatches(const MilkyWaySeekerFilter& filter, const astro::MilkyWayCompositionRow& row) {
  const bool up = row.moonAlt > 0.0;
  // Octants are centred on multiples of 45 degrees, hence the half-width shift of 22.5; adding 360
  // first keeps negative angles positive. A phase of 350 becomes 12.5 and gives index 0, newMoon;
  // −30 becomes 352.5 and gives 7, waningCrescent. The cast relies on the first eight enumerators
  // staying in phase order.
  const double angle = std::fmod(std::fmod(row.moonPa, 360.0) + 360.0 + 22.5, 360.0);
  // A phase angle that is not a number names no octant.
  const std::optional<MoonPhaseBucket> octant =
      std::isfinite(angle) ? std::optional(static_cast<MoonPhaseBucket>(static_cast<int>(angle / 45.0))) : std::nullopt;
  for (const MoonPhaseBucket bucket : filter.moonPhases) {
    switch (bucket) {
      case MoonPhaseBucket::moonDown:
        if (row.moonAlt <= 0.0) return true;
        break;
      case MoonPhaseBucket::superMoon:
        if (up && row.moonDistKm <= kSuperMoonKm) return true;
        break;
      default:
        // An empty octant equals no bucket, so a non-finite phase angle can still match moonDown
        // or superMoon but no octant.
        if (up && bucket == octant) return true;
    }
  }
  return false;
}

bool moonPositionMatches(const MilkyWaySeekerFilter& filter, const astro::MilkyWayCompositionRow& row) {
  // The eye buckets overlap the low bands, so they are tested apart: a Moon at 3 degrees can be
  // both risingLow and mwEye, and either choice keeps the row.
  if (filter.moonPositions.contains(MoonPositionBucket::mwEye) && isGalaxyEye(row, false)) return true;
  if (filter.moonPositions.contains(MoonPositionBucket::winterMwEye) && isGalaxyEye(row, true)) return true;
  const std::optional<MoonPositionBucket> bucket = moonPositionBucketOf(row.moonAlt, row.moonAz);
  return bucket && filter.moonPositions.contains(*bucket);
}

std::optional<MoonPositionBucket> moonPositionBucketOf(double h, double azimuth) {
  if (h >= 45.0) return MoonPositionBucket::high;
  // Strictly less than 90, so a Moon due north or due south counts as setting.
  const bool east = azimuthDistance(azimuth, 90.0) < 90.0;
  if (h >= -6.0 && h <= 6.0) return east ? MoonPositionBucket::risingLow : MoonPositionBucket::settingLow;
  if (h > 6.0 && h <= 12.0) return east ? MoonPositionBucket::risingMid : MoonPositionBucket::settingMid;
  if (h > 12.0 && h <= 24.0) return east ? MoonPositionBucket::risingHigh : MoonPositionBucket::settingHigh;
  return std::nullopt;
}

bool isGalaxyEye(const astro::MilkyWayCompositionRow& row, bool winter) {
  const double apexElevation = winter ? row.wArE : row.sArE;
  const double apexAzimuth = winter ? row.wArA : row.sArA;
  // With the Moon at altitude 2 and azimuth 170, an arch top 40 degrees high at azimuth 200
  // matches, being 30 degrees away; one at 215 is exactly 45 away and fails.
  return row.moonAlt >= -6.0 && row.moonAlt <= 6.0 && apexElevation >= 20.0 && apexElevation <= 60.0 &&
         azimuthDistance(row.moonAz, apexAzimuth) < 45.0;
}

MoonGapBucket moonGapBucketOf(double gap) {
  // Each upper bound belongs to the nearer bucket: a gap of exactly 24 is from12to24.
  if (gap <= 12.0) return MoonGapBucket::under12;
  if (gap > 12.0 && gap <= 24.0) return MoonGapBucket::from12to24;
  if (gap > 24.0 && gap <= 48.0) return MoonGapBucket::from24to48;
  return MoonGapBucket::over48;
}

}  // namespace orvane::planning
