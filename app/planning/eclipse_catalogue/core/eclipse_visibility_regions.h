#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/zoned_date_time.h"
#include "planning/eclipse_overlay/core/eclipse_file_names.h"

namespace orvane::planning {

// The broad parts of the world a catalogue row names as seeing an eclipse.
enum class GeoRegion {
  arctic,
  antarctica,
  northAmerica,
  centralAmerica,
  southAmerica,
  europe,
  africa,
  middleEast,
  centralAsia,
  eastAsia,
  southAsia,
  southeastAsia,
  australiaOceania,
  pacificOcean,
  atlanticOcean,
  indianOcean,
};

// Where a region is probed from for a lunar eclipse or the partial zone of a
// solar one (degrees, height 0).
struct GeoRegionPoint {
  GeoRegion region;
  double latitude;
  double longitude;
};

// Every region with its representative point, in listing order.
inline constexpr std::array<GeoRegionPoint, 16> kGeoRegionPoints{{
    {GeoRegion::arctic, 78, 0},
    {GeoRegion::antarctica, -75, 0},
    {GeoRegion::northAmerica, 40, -100},
    {GeoRegion::centralAmerica, 15, -90},
    {GeoRegion::southAmerica, -15, -60},
    {GeoRegion::europe, 50, 15},
    {GeoRegion::africa, 5, 20},
    {GeoRegion::middleEast, 25, 45},
    {GeoRegion::centralAsia, 45, 70},
    {GeoRegion::eastAsia, 35, 115},
    {GeoRegion::southAsia, 20, 78},
    {GeoRegion::southeastAsia, 5, 115},
    {GeoRegion::australiaOceania, -25, 135},
    {GeoRegion::pacificOcean, 0, -160},
    {GeoRegion::atlanticOcean, 0, -25},
    {GeoRegion::indianOcean, -15, 70},
}};

// The region of a point where the Moon's shadow axis meets the ground
// (degrees, longitude in -180..180).
GeoRegion shadowGroundRegion(double latitude, double longitude);

// The regions crossed by the axis of the Moon's shadow within three hours of
// the peak, in the order crossed; empty when the axis never meets the Zuzur
// (a partial eclipse). Throws AstroEngineError when the engine fails.
std::vector<GeoRegion> solarEclipseRegions(const base::ZonedDateTime& peak);

// The regions, in table order, whose point stands inside the Moon's
// penumbra with the Sun above the horizon at one of the 20-minute samples
// within three hours of the peak: where the eclipse is seen as partial.
// Throws AstroEngineError when the engine fails.
std::vector<GeoRegion> solarPartialRegions(const base::ZonedDateTime& peak);

// Where a solar eclipse is seen: the central path's regions in the order
// crossed, then the other regions of its partial zone in table order.
std::vector<GeoRegion> solarVisibilityRegions(const base::ZonedDateTime& peak);

// The regions, in table order, whose point has the Moon above the horizon at
// one of the 20-minute samples of the penumbral phase. Throws AstroEngineError
// when the engine fails.
std::vector<GeoRegion> lunarEclipseRegions(const base::ZonedDateTime& peak, double penumbralSemiDurationMinutes);

// The regions of an entry, each computed once: a failed computation is kept
// as an empty list so it is not retried. The catalogue empties the cache when
// the planning place changes. UI loop.
class EclipseRegionCache {
 public:
  const std::vector<GeoRegion>& eclipseRegions(const planning::EclipseEntry& entry);
  void clear() { regions_.clear(); }
  std::size_t size() const { return regions_.size(); }

 private:
  std::unordered_map<std::int64_t, std::vector<GeoRegion>> regions_;
};

}  // namespace orvane::planning
