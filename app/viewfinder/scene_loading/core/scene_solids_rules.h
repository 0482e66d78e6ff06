#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_box.h"

namespace orvane::viewfinder {

// Metres per degree of latitude in the scene's flat frame.
inline constexpr double kSolidsMetresPerDegree = 111320;
// Markers within this distance (m) always pass the view test; beyond it a
// model stands only when it rises over the horizon and lies in the view.
inline constexpr double kNearModelDistance = 46000;

// The timing curve through (0, 0) and (1, 1) with the control points (0, 0)
// and (0.58, 1), at `t` in 0..1 (clamped).
double easeOutCurve(double t);

// How far (m) a solids load looks for models: the horizon distance of the
// eye and of a 2000 m top, clamped to 40..250 km, eased down to 40 km as the
// view widens from 8 to 40 degrees.
double solidsLoadRadius(double eyeAltitude, double fieldOfViewDegrees);

// The box the marker queries ask for: the region widened on each side by 10 %
// of its extent plus 0.002 degrees.
common::GeoBox solidsQueryBox(const common::GeoBox& region);

// The camera of a solids load: where it stands, how high the eye is, where
// it looks (radians clockwise from north) and half the horizontal field of
// view (radians; π for views other than the rectilinear one).
struct SolidsCamera {
  double latitude = 0;
  double longitude = 0;
  double metresPerDegreeLongitude = kSolidsMetresPerDegree;
  double eyeAltitude = 0;
  double viewAzimuth = 0;
  double halfView = 0;
};

// Half the view clamped to 0.12..π radians, as the far queries use it.
double clampedHalfView(double halfView);

// The far sector of a load whose radius exceeds 48 km: the box of the points
// at 34 km, halfway between 40 km and the radius, and the radius, on nine
// bearings across the view, widened by 0.04 degrees and clamped to the
// globe's latitudes -85..85 and longitudes -180..180; none otherwise or
// when that box is empty.
std::optional<common::GeoBox> farSectorBox(const SolidsCamera& camera, double radius);

// Whether a model seen at `distance` (m, horizontal) along `bearing`
// (radians) from the eye belongs in the load: between 0.5 m and the radius,
// and beyond 46 km only when its top (`baseAltitude` plus its height and 30 m,
// or 300 m for a model of unknown height) clears the horizon and it lies in
// the view.
bool modelMarkerInView(double distance, double bearing, double baseAltitude, double modelHeight,
                       const SolidsCamera& camera, double radius);

// What the key of a retained solids scene is made of.
struct RetainedSolidsKeyInputs {
  double cameraLatitude = 0;
  double cameraLongitude = 0;
  double eyeAltitude = 0;
  std::string demSource;
  bool flattenTerrain = false;
  bool showOnline = false;
  bool showMine = false;
  bool publishedOriginals = false;
  std::int64_t localMarkerRevision = 0;
};
std::string retainedSolidsKey(const RetainedSolidsKeyInputs& in);

// The load's region cut down to 8 km around the camera; none when nothing
// of it is left.
std::optional<common::GeoBox> solidsNearBox(const common::GeoBox& region, double cameraLatitude, double cameraLongitude,
                                            double metresPerDegreeLongitude);

// Whether an OSM building centred at (latitude, longitude) stands where a
// model does: closer than 45 m both north-south and east-west to one of
// `sites`, or inside one of `areaBoxes` (edges included).
struct SolidsSite {
  double latitude = 0;
  double longitude = 0;
};
bool osmBuildingOverlapsModels(double latitude, double longitude, const std::vector<SolidsSite>& sites,
                               const std::vector<common::GeoBox>& areaBoxes, double metresPerDegreeLongitude);

}  // namespace orvane::viewfinder
