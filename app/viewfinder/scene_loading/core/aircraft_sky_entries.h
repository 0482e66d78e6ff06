#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/geo/live_aircraft.h"

namespace orvane::viewfinder {

// Where the aircraft are seen from: degrees, and metres above sea level.
struct AircraftSkyObserver {
  double latitude = 0;
  double longitude = 0;
  double altitude = 0;
};

// A direction in the sky in degrees: (azimuth, elevation).
using AircraftSkyPoint = std::pair<double, double>;

// One live aircraft as the observer sees it (degrees, metres, feet).
struct LiveAircraftSkyEntry {
  std::string name;
  double azimuth = 0;
  double elevation = 0;
  // The point 4000 m ahead along the ground track at the same altitude.
  double aheadAzimuth = 0;
  double aheadElevation = 0;
  double slantDistance = 0;
  double altitudeFeet = 0;
  std::string icao;
  std::string iconName;
  // Where it will be seen over the next 8 minutes, every 20 s.
  std::vector<AircraftSkyPoint> skyPath;
};

// The aircraft's first present altitude reading (feet): above sea level from
// its geometric height, the geometric height, the pressure altitude corrected
// to sea level, the standard pressure altitude; none without any.
std::optional<double> firstAltitudeFeet(const common::LiveAircraft& aircraft);

// The sky directions of the aircraft seen by the observer at 0, 20, ... 480 s
// ahead, flying on along its track with its climb (height kept within
// 0..20,000 m); a sample under 1 m from the observer is left out.
std::vector<AircraftSkyPoint> predictAircraftSkyPath(const common::LiveAircraft& aircraft,
                                                     const AircraftSkyObserver& observer);

// The entry of one aircraft with its icon class; none when it is under
// 1 m from the observer or more than 1 degree below the horizon.
std::optional<LiveAircraftSkyEntry> buildLiveAircraftSkyEntry(const common::LiveAircraft& aircraft,
                                                              const AircraftSkyObserver& observer,
                                                              std::string iconName);

// The entries of every aircraft that has one, in the feed's order.
std::vector<LiveAircraftSkyEntry> buildLiveAircraftSkyEntries(
    const std::vector<common::LiveAircraft>& aircraft, const AircraftSkyObserver& observer,
    const std::function<std::string(const common::LiveAircraft&)>& iconName);

}  // namespace orvane::viewfinder
