#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/geo/geo_point.h"
#include "geodata/elevation/core/hgt_tiles.h"

namespace orvane::map {

// The terrain between the camera pin and the scene pin, with the sight line
// from the camera's eye to the top of the scene.

// One terrain sample: metres from the camera pin, elevation in metres.
struct ProfileSample {
  double along = 0;
  double elevation = 0;
  common::GeoPoint point{};
  bool operator==(const ProfileSample&) const = default;
};

struct ClearanceProfile {
  std::vector<ProfileSample> samples;  // camera to scene, at least 2
  double distance = 0;                 // metres, geodesic, camera pin to scene pin
  double eyeElevation = 0;             // metres above sea level
  double sceneTopElevation = 0;        // metres above sea level
  bool operator==(const ClearanceProfile&) const = default;
};

// What the profile is made from: the two pins and the heights of the camera
// and the scene.
struct ClearanceInputs {
  common::GeoPoint camera{};
  common::GeoPoint scene{};
  std::optional<double> cameraGroundOverride{};  // metres above sea level
  std::optional<double> sceneGroundElevation{};  // metres above sea level
  double cameraEyeElevation = 0;                 // metres above the camera's ground
  std::optional<double> sceneHeight{};           // metres above the scene's ground
};

// Candidate positions along the line, at fractions j / 95.
inline constexpr int kClearancePositions = 96;

// The south-west corners (latitude, longitude) of the 1-degree tiles of the
// pins' box that the profile's positions fall on (so at most 96, however far
// apart the pins are), south-west first.
std::vector<std::pair<int, int>> clearanceProfileTiles(const common::GeoPoint& camera, const common::GeoPoint& scene);

// The loaded tile of a 1-degree cell (south-west corner), or null when it is
// missing.
using HgtTileLookup = std::function<const geodata::HgtTile*(int latitude, int longitude)>;

// The profile: 96 positions interpolated linearly between the pins, each
// read from its cell's tile (positions on missing tiles skipped); the camera
// ground is the override or the first sample, the scene ground the given one
// or the last sample. None with fewer than 2 samples.
std::optional<ClearanceProfile> buildClearanceProfile(const ClearanceInputs& inputs, const HgtTileLookup& tileAt);

// A sample's place along the profile, 0..1: along / distance, or by its index
// when the distance is 0.
double profileSampleFraction(const ClearanceProfile& profile, std::size_t index);

// The sample nearest to `fraction` along the profile (the first of equals);
// 0 for an empty profile.
std::size_t nearestSampleIndex(const ClearanceProfile& profile, double fraction);

}  // namespace orvane::map
