/*
 * Turns one azimuth and elevation sample of a pass into right ascension and declination of date.
 * The sample's seconds become an instant, the instant becomes days since J2000, and that one time
 * drives both the rotation matrix and the direction vector it is applied to.
 */
#include "aerospace/satellites/core/pass_sky_track.h"

#include <cmath>
#include <cstdint>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/rotation_matrix.h"
#include "astronomy/engine/spherical_coordinates.h"

namespace orvane::aerospace {
namespace {

constexpr std::int64_t kJ2000UnixMilliseconds = 946'728'000'000;

}  // namespace

EquatorialSkySample horizontalToEquatorialSample(const SkyPathSample& sample, const SkyTrackContext& context) {
  // Dividing by the scale maps track seconds to real ones: 90 s at scale 2 is 45,000,000
  // microseconds after the track start.
  const auto offset = static_cast<std::int64_t>(std::llround(sample.secondsFromRise / context.timeScale * 1e6));
  const base::DateTime instant = context.trackStart.add(base::Duration::microseconds(offset));
  const double ut = static_cast<double>(instant.millisecondsSinceEpoch() - kJ2000UnixMilliseconds) / 86'400'000.0;
  const astro::AstroTime time(ut);
  const astro::RotationMatrix rotation = astro::rotationHorizontalToOfDate(time, context.observer);
  const astro::AstroVector direction =
      astro::vectorFromHorizonSpherical({sample.elevation, sample.azimuth, 1.0}, time);
  const astro::EquatorialCoordinates equatorial = astro::equatorialFromVector(astro::rotateVector(rotation, direction));
  // Right ascension leaves the engine in hours, hence 15 degrees per hour; the seconds are passed
  // on unscaled.
  return {sample.secondsFromRise, equatorial.ra * 15.0, equatorial.dec};
}

}  // namespace orvane::aerospace
