/*
 * Builds two lists of sky directions, one by regrouping numbers already computed for the Sun and
 * one by computing the galactic centre's position hour by hour.
 */
#include "viewfinder/overlays/core/ar_sky_paths.h"

#include <array>

#include "astronomy/engine/galactic_frame.h"
#include "astronomy/engine/sky_point.h"
#include "base/zoned_date_time.h"

namespace orvane::viewfinder {
namespace {

constexpr int kFirstHour = 12;
constexpr int kLastHour = 36;

}  // namespace

std::vector<SkyDirection> sunPathOfSamples(const std::vector<double>& samples) {
  std::vector<SkyDirection> path;
  // Altitude comes first in a group, so the two are swapped by name here. Ten samples give two
  // points, from indices 0 and 4. Adding to i instead of subtracting from the unsigned size keeps
  // short inputs from wrapping.
  for (std::size_t i = 0; i + 3 < samples.size(); i += 4) path.push_back({.azimuth = samples[i + 1], .altitude = samples[i]});
  return path;
}

std::vector<SkyDirection> milkyWayCorePath(const base::DateTime& date, double latitude, double longitude) {
  const std::array<double, 2> centre = astro::galacticToEquatorial(0, 0);
  astro::SkyPoint core(centre[0], centre[1]);
  std::vector<SkyDirection> path;
  // Hours from 24 on rely on DateTime::local carrying them into the next day.
  for (int hour = kFirstHour; hour <= kLastHour; ++hour) {
    const base::DateTime at = base::DateTime::local(date.year(), date.month(), date.day(), hour);
    const astro::AltAz altAz = astro::skyPointAltAzAtDateTime(core, base::ZonedDateTime(at), latitude, longitude);
    path.push_back({.azimuth = altAz.azimuth, .altitude = altAz.altitude});
  }
  return path;
}

}  // namespace orvane::viewfinder
