#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace orvane::viewfinder {

// Where a vehicle stands in the scene frame before curvature and refraction:
// metres east and north of the camera and above its altitude.
struct VehicleOffset {
  double east = 0;
  double north = 0;
  double up = 0;

  friend bool operator==(const VehicleOffset&, const VehicleOffset&) = default;
};

// The vehicle's offset from the camera: the longitude difference (taken the
// short way round, within -180..<180, so a vehicle just across the
// antimeridian stands beside the camera) times the metres per degree of
// longitude at the camera, the latitude difference times 111320, and the
// altitude difference.
VehicleOffset vehicleOffset(double latitude, double longitude, double altitude, double cameraLatitude,
                            double cameraLongitude, double cameraAltitude, double metresPerDegreeLongitude);

// The refraction (degrees) a track point is lifted by: the standard
// atmospheric refraction at its geometric elevation, capped by the
// terrestrial refraction 0.13 x distance / 12756274 (radians, the Vincenty
// distance); 0 for a point at or below the camera's horizon.
double trackRefractionAngle(double pointAltitude, double cameraAltitude, double pointLatitude, double pointLongitude,
                            double cameraLatitude, double cameraLongitude);

// The least angle a vehicle spans in the scene (radians): 0.6 degree for
// rockets, 0.08 degree for live aircraft.
inline constexpr double kRocketLeastSpan = 0.010471975511965976;
inline constexpr double kAircraftLeastSpan = 0.0013962634015954637;

// `length` raised to at least the straight-line distance of the offset times
// `leastSpan`.
double leastApparentLength(double length, const VehicleOffset& offset, double leastSpan);

// The rocket models and their lengths (m); the separation time when a track
// gives none (s after launch).
inline constexpr double kFullRocketModelLength = 68.3;
inline constexpr double kSecondStageModelLength = 25.7;
inline constexpr double kFirstStageModelLength = 42.6;
inline constexpr double kDefaultStageSeparationSeconds = 156;
// A flight without a length of its own or of its type.
inline constexpr double kDefaultVehicleModelLength = 39.47;

// The length of a rocket model by its name ("falcon9_full", "falcon9_s1",
// "falcon9_s2"); none for any other name.
std::optional<double> rocketModelLength(std::string_view model);

// A track vehicle's length: the track's own, else the rocket model's, else
// the aircraft type's, else 39.47 m.
double trackVehicleLength(std::optional<double> trackLength, std::optional<double> rocketLength,
                          std::optional<double> typeLength);

// Seconds since the launch origin of a track sampled at `fraction` of its
// span: its start counted from `originMs` (1970-01-01 00:00 local time, in
// ms since the epoch), plus the fraction of the span.
double trackElapsedSeconds(std::int64_t startMs, std::int64_t endMs, std::int64_t originMs, double fraction);

// The climb angle of a live aircraft (degrees): atan2 of the vertical rate
// (feet per minute, as m/s; none counts 0) over the ground speed (knots, as
// m/s) when the ground speed is 5 m/s or more; 0 below 5 m/s and without a
// ground speed (an angle over an unknown speed is no number).
double aircraftPitchDegrees(std::optional<double> groundSpeedKnots, std::optional<double> verticalRateFpm);

// How far a sunlit vehicle is tinted, and towards which colour (ARGB).
inline constexpr double kSunlitVehicleTint = 0.72;
inline constexpr std::uint32_t kVehicleTintColour = 0xFFFFE7A0u;

// The planning time shows live aircraft: it lies less than 90 s from now on
// either side.
bool isLivePlanningTime(std::int64_t planningMs, std::int64_t nowMs);

// The ground height (m) at a scene point (east, north metres of the camera);
// none where the terrain holds no height.
using SceneGroundAt = std::function<std::optional<double>(double east, double north)>;

// The highest elevation angle (radians, flat: atan2(height - eye, distance))
// of the ground along `bearing` (radians from north) seen from the eye, at
// samples from 30 m out to `distance` (30 m apart, then 2 % of the distance
// reached); -pi/2 when no sample holds a height.
double terrainHorizonAngle(const SceneGroundAt& groundAt, double eyeAltitude, double bearing, double distance);

// A point (offset east and north, `altitude` m) stands behind the terrain:
// its horizontal distance is over 600 m and its elevation angle is below the
// terrain horizon along its bearing, sampled to 300 m short of it, less
// 0.012 rad.
bool isHiddenByTerrain(const SceneGroundAt& groundAt, double east, double north, double cameraAltitude,
                       double altitude);

}  // namespace orvane::viewfinder
