#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::viewfinder {

// One point of a rocket's ascent as the overlays draw it: where it stands from
// the observer (azimuth and elevation angle, degrees), its time since
// lift-off (s), its height (km) and whether sunlight reaches it.
struct RocketOverlayPoint {
  double azimuth = 0;
  double elevation = 0;
  double timeS = 0;
  double heightKm = 0;
  bool sunlit = false;
  friend bool operator==(const RocketOverlayPoint&, const RocketOverlayPoint&) = default;
};

// The elevation angle (degrees) at which an observer at (latitude, longitude,
// height km) sees a point at (latitude, longitude, height km) over a sphere of
// 6371 km; straight up or down (±90) when both stand on one vertical.
double rocketElevationAngle(double observerLatitude, double observerLongitude, double observerHeightKm,
                            double pointLatitude, double pointLongitude, double pointHeightKm);

// A launch the overlay may show: its id, time and pad, as far as known.
struct OverlayLaunchCandidate {
  std::string id;
  std::optional<std::int64_t> timeMs;
  std::optional<double> padLatitude;
  std::optional<double> padLongitude;
};

// The index of the launch with a known pad and time nearest to `timeMs`, among
// those less than 4 hours away (whole hours at most 3); the earlier entry on a
// tie. None when no launch qualifies.
std::optional<std::size_t> pickOverlayLaunch(const std::vector<OverlayLaunchCandidate>& launches,
                                             std::int64_t timeMs);

// The key of a built track: the place (5 decimals), the observer height in
// metres, the launch's altitude correction in metres or "-" without one, the
// launch id and the track cache's change counter, joined by "_".
std::string rocketOverlayKey(double latitude, double longitude, double heightKm,
                             std::optional<double> altitudeCorrectionKm, const std::string& launchId,
                             int trackRevision);

}  // namespace orvane::viewfinder
