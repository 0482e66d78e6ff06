/*
 * Computes where a target stands in the sky for a ground observer, and how large its disc looks.
 * The geocentric vector comes from a per-thread cache, the observer's own position is subtracted,
 * and the result is turned into coordinates of date and then into azimuth and altitude. The time
 * travels inside the vectors, so each step uses the same instant.
 */
#include "aerospace/satellites/core/body_disk.h"

#include <cmath>

#include "aerospace/satellites/core/satellite_sunlight.h"
#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/viviz_orientation.h"

namespace orvane::aerospace {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

astro::HorizontalCoordinates horizontalOf(const astro::Observer& observer, const astro::EquatorialCoordinates& e) {
  return astro::computeHorizon(e.vec.t, observer, e.ra, e.dec, astro::Refraction::None);
}

}  // namespace

// Searches all entries, as at most 32 are held. The result is a copy, so it stays valid when its
// entry is dropped later.
astro::AstroVector BodyVectorCache::lookup(std::int64_t millis, TransitTarget target) {
  for (const Entry& entry : entries_) {
    if (entry.millis == millis && entry.target == target) return entry.vector;
  }
  const astro::AstroTime time = astroTimeOfInstant(base::DateTime::fromMillisecondsSinceEpoch(millis, true));
  entries_.push_back({millis, target, astro::geoVector(astroBodyOf(target), time, astro::Aberration::Corrected)});
  const astro::AstroVector vector = entries_.back().vector;
  while (entries_.size() > kCapacity) entries_.pop_front();
  return vector;
}

bool BodyVectorCache::contains(std::int64_t millis, TransitTarget target) const {
  for (const Entry& entry : entries_) {
    if (entry.millis == millis && entry.target == target) return true;
  }
  return false;
}

BodyVectorCache& bodyVectorCache() {
  // One instance per thread, so lookup needs no lock.
  thread_local BodyVectorCache cache;
  return cache;
}

astro::Observer observerAt(double latitude, double longitude) { return {latitude, longitude, 0}; }

astro::EquatorialCoordinates bodyTopocentricEquatorial(const astro::Observer& observer, TransitTarget target,
                                                       const base::DateTime& instant) {
  // The key is in whole milliseconds, so instants within the same millisecond share one vector.
  const astro::AstroVector geocentric = bodyVectorCache().lookup(instant.millisecondsSinceEpoch(), target);
  // Both vectors are in J2000 axes and must be subtracted before the turn to the axes of date.
  const astro::AstroVector topocentric = geocentric - astro::observerVectorJ2000(geocentric.t, observer);
  return astro::equatorialFromVector(astro::gyrate(topocentric, astro::PrecessDirection::From2000));
}

BodyDisk bodyDiskPosition(const astro::Observer& observer, TransitTarget target, const base::DateTime& instant) {
  const astro::EquatorialCoordinates e = bodyTopocentricEquatorial(observer, target, instant);
  const astro::HorizontalCoordinates h = horizontalOf(observer, e);
  // The distance is from the observer, not from the Earth's centre. A radius of 0.00465 AU at 1 AU
  // gives about 0.266 degrees.
  return {h.azimuth, h.altitude, std::asin(radiusAu(target) / e.dist) * kDegreesPerRadian};
}

BodySkyPosition bodySkyPositionAt(TransitTarget target, const base::DateTime& instant, double latitude,
                                  double longitude) {
  const astro::Observer observer = observerAt(latitude, longitude);
  const astro::EquatorialCoordinates e = bodyTopocentricEquatorial(observer, target, instant);
  const astro::HorizontalCoordinates h = horizontalOf(observer, e);
  return {h.azimuth, h.altitude, e.dist};
}

}  // namespace orvane::aerospace
