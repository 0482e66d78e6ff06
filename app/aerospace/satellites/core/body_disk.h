#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "aerospace/satellites/core/transit_target.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/spherical_coordinates.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// A target's disc seen from a place: degrees, geometric (no refraction).
struct BodyDisk {
  double azimuthDeg = 0;   // from north, clockwise
  double altitudeDeg = 0;
  double radiusDeg = 0;    // apparent angular radius
};

// A target's direction and topocentric distance from a place at height 0.
struct BodySkyPosition {
  double azimuthDeg = 0;
  double altitudeDeg = 0;
  double distanceAu = 0;
};

// The geocentric, aberration-corrected vectors of the targets by whole
// millisecond, with the astronomical time built for that millisecond (whose
// nutation and sidereal caches then serve every place asking at that
// instant). Insertion-ordered; after each lookup, while more than 32 entries
// are held, the oldest is dropped.
class BodyVectorCache {
 public:
  static constexpr std::size_t kCapacity = 32;
  struct Entry {
    std::int64_t millis;
    TransitTarget target;
    astro::AstroVector vector;  // AU, J2000, carrying its time
  };
  // The vector of the key, computed and inserted when missing.
  astro::AstroVector lookup(std::int64_t millis, TransitTarget target);
  bool contains(std::int64_t millis, TransitTarget target) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::deque<Entry> entries_;
};

// The cache of the calling thread. Each thread keeps its own because the
// astronomical times it hands out fill their caches without locks; the
// results are the same whichever thread asks.
BodyVectorCache& bodyVectorCache();

// The astronomy observer of a ground point at height 0.
astro::Observer observerAt(double latitude, double longitude);

// A target's topocentric right ascension (hours), declination (degrees) and
// distance (AU) of date for the observer at an instant.
astro::EquatorialCoordinates bodyTopocentricEquatorial(const astro::Observer& observer, TransitTarget target,
                                                       const base::DateTime& instant);
// The target's disc for the observer: azimuth, geometric altitude and
// radius asin(radiusAu / distance), degrees.
BodyDisk bodyDiskPosition(const astro::Observer& observer, TransitTarget target, const base::DateTime& instant);
// The target's direction and distance from (lat, lng) at height 0.
BodySkyPosition bodySkyPositionAt(TransitTarget target, const base::DateTime& instant, double latitude,
                                  double longitude);

}  // namespace orvane::aerospace
