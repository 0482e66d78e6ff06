/*
 * Names the broad regions of the world that see an eclipse, by sampling the time around its peak.
 * For a solar eclipse the ground track of the shadow axis is classified by latitude and longitude,
 * then regions whose representative point lies in the partial zone are appended. For a lunar
 * eclipse the same points are tested for a risen Moon. The cache picks the path by family and
 * keeps each result under the peak time.
 */
#include "planning/eclipse_catalogue/core/eclipse_visibility_regions.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_shadow.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/local_eclipse.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"

namespace orvane::planning {
namespace {

constexpr int kSampleStepMinutes = 20;
// Stepping by 20 from -180 to 180 gives 19 samples, one of them exactly at the peak.
constexpr int kSolarHalfWindowMinutes = 180;
constexpr double kMinutesPerDay = 1440.0;

// Ocean points between Africa and South-East Asia: checked after Africa and
// the Middle East and ahead of the Asian mainland, so the African coast and
// Madagascar stay African while the open sea south of India is the ocean.
bool inIndianOcean(double latitude, double longitude) {
  return longitude >= 52 && longitude < 100 && latitude > -35 && latitude < 12;
}

}  // namespace

// The tests run in order and the first match wins, so the later boxes rely on the earlier ones
// having taken their share. At longitude 75, latitude 10 is the Indian Ocean, 15 is South Asia and
// 25 is Central Asia.
GeoRegion shadowGroundRegion(double phi, double lambda) {
  if (phi >= 75) return GeoRegion::arctic;
  if (phi <= -60) return GeoRegion::antarctica;
  if (lambda >= -170 && lambda < -30) {
    if (phi >= 15) return GeoRegion::northAmerica;
    if (phi >= -12) return lambda >= -100 ? GeoRegion::centralAmerica : GeoRegion::pacificOcean;
    return lambda >= -80 ? GeoRegion::southAmerica : GeoRegion::pacificOcean;
  }
  if (lambda >= -30 && lambda < -18) return GeoRegion::atlanticOcean;
  if (lambda >= -18 && lambda < 52) {
    if (phi >= 36) return GeoRegion::europe;
    if (phi >= 12 && lambda >= 32) return GeoRegion::middleEast;
    return GeoRegion::africa;
  }
  if (inIndianOcean(phi, lambda)) return GeoRegion::indianOcean;
  if (lambda >= 52 && lambda < 100) return phi >= 20 ? GeoRegion::centralAsia : GeoRegion::southAsia;
  // This box overlaps the next one in longitude and has to come first: latitude -25, longitude 135
  // would otherwise be South-East Asia.
  if (lambda >= 110 && lambda < 155 && phi >= -47 && phi < -10) return GeoRegion::australiaOceania;
  if (lambda >= 100 && lambda < 150) return phi >= 20 ? GeoRegion::eastAsia : GeoRegion::southeastAsia;
  return GeoRegion::pacificOcean;
}

std::vector<GeoRegion> solarEclipseRegions(const base::ZonedDateTime& peak) {
  const astro::AstroTime t = astro::toAstroTime(peak);
  std::vector<GeoRegion> regions;
  for (int minutes = -kSolarHalfWindowMinutes; minutes <= kSolarHalfWindowMinutes; minutes += kSampleStepMinutes) {
    const astro::GlobalSolarEclipseInfo ground =
        astro::geoidIntersection(astro::moonShadow(astro::addDays(t, minutes / kMinutesPerDay)));
    // NaN marks a sample where the axis misses the ground. It has to be skipped here, because NaN
    // fails each comparison in shadowGroundRegion and would come out as the Pacific Ocean.
    if (std::isnan(ground.latitude) || std::isnan(ground.longitude)) continue;
    const GeoRegion region = shadowGroundRegion(ground.latitude, ground.longitude);
    // Only consecutive repeats are merged, so a region that the track leaves and enters again is
    // listed twice.
    if (regions.empty() || regions.back() != region) regions.push_back(region);
  }
  return regions;
}

std::vector<GeoRegion> solarPartialRegions(const base::ZonedDateTime& peak) {
  const astro::AstroTime t = astro::toAstroTime(peak);
  std::vector<GeoRegion> regions;
  for (const GeoRegionPoint& point : kGeoRegionPoints) {
    const astro::Observer observer = eclipseObserverAt(point.latitude, point.longitude);
    for (int minutes = -kSolarHalfWindowMinutes; minutes <= kSolarHalfWindowMinutes; minutes += kSampleStepMinutes) {
      const astro::AstroTime sample = astro::addDays(t, minutes / kMinutesPerDay);
      // Both conditions must hold at the same sample, since a point can lie in the penumbra while
      // the Sun is down. The first hit ends the loop, so a point adds its region at most once.
      if (astro::partialShadowMargin(astro::localMoonShadow(sample, observer)) > 0.0 &&
          astro::apparentSunAltitude(sample, observer) > 0.0) {
        regions.push_back(point.region);
        break;
      }
    }
  }
  return regions;
}

std::vector<GeoRegion> solarVisibilityRegions(const base::ZonedDateTime& peak) {
  std::vector<GeoRegion> regions = solarEclipseRegions(peak);
  for (const GeoRegion region : solarPartialRegions(peak)) {
    // Regions already on the central path keep their place in crossing order and are not repeated.
    if (std::find(regions.begin(), regions.end(), region) == regions.end()) regions.push_back(region);
  }
  return regions;
}

std::vector<GeoRegion> lunarEclipseRegions(const base::ZonedDateTime& peak, double penumbralSemiDurationMinutes) {
  const astro::AstroTime t = astro::toAstroTime(peak);
  const long long p = std::llround(penumbralSemiDurationMinutes);
  std::vector<GeoRegion> regions;
  for (const GeoRegionPoint& point : kGeoRegionPoints) {
    const astro::Observer observer = eclipseObserverAt(point.latitude, point.longitude);
    // Samples count from the start of the phase, not from the peak. A semi-duration of 150 gives
    // -150, -130 and so on up to 150, while 155 ends at 145. A semi-duration of 0 still tests the
    // peak itself.
    for (long long minutes = -p; minutes <= p; minutes += kSampleStepMinutes) {
      const astro::AstroTime sample = astro::addDays(t, static_cast<double>(minutes) / kMinutesPerDay);
      if (astro::apparentMoonAltitude(sample, observer) > 0.0) {
        regions.push_back(point.region);
        break;
      }
    }
  }
  return regions;
}

// Regions do not depend on an observer, so the peak is enough as a key. The reference stays valid
// while other entries are added and ends with clear().
const std::vector<GeoRegion>& EclipseRegionCache::eclipseRegions(const planning::EclipseEntry& entry) {
  if (const auto hit = regions_.find(entry.peakMs); hit != regions_.end()) return hit->second;
  std::vector<GeoRegion> regions;
  try {
    const base::ZonedDateTime peak = planning::eclipsePeakUtc(entry);
    regions = entry.family == astro::EclipseFamily::solar
                  ? solarVisibilityRegions(peak)
                  : lunarEclipseRegions(peak, lunarSemiDurations(peak).penumbral);
  } catch (const astro::AstroEngineError&) {
    // A row without regions just names none; the failure is kept so the row is not recomputed.
    regions.clear();
  }
  return regions_.emplace(entry.peakMs, std::move(regions)).first->second;
}

}  // namespace orvane::planning
