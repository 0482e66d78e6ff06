#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "map/painters/core/sky_direction.h"

namespace orvane::map {

// The sky items drawn around the active pin of the home map. Angles are
// degrees (azimuth from north through east), colours 0xAARRGGBB.

// A ray toward the day's rise or set point of the Sun or the Moon.
struct SkyDirectionRay {
  std::string id{};
  double azimuth = 0;
  std::uint32_t colour = 0xFFEEEEEE;
  std::string label{};
};

enum class SkyBodyKind { sun, moon, milkyWayCore };
enum class SkyStarKind { star, constellation };

// A sky object toward which a ray points: the fields past altitude belong to
// some lists only (body kind and Moon phase to the bodies, activity level to
// the radiant, colour to planets and stars, isAsteroid to the deep-sky list,
// star kind to the stars).
struct SkyMarker {
  std::string id{};
  double azimuth = 0;
  double altitude = 0;
  SkyBodyKind bodyKind = SkyBodyKind::sun;
  double phaseAngle = 0;
  double brightLimbAngle = 0;
  int activityLevel = 1;
  std::uint32_t colour = 0xFFFFFFFF;
  bool isAsteroid = false;
  SkyStarKind starKind = SkyStarKind::star;
};

// A rise or set sweep along the horizon: from startAzimuth eastward to
// endAzimuth (degrees), with the sweep's altitude as its label when raised.
struct SweepArcItem {
  std::string id{};
  double startAzimuth = 0;
  double endAzimuth = 0;
  std::uint32_t colour = 0;
  std::optional<std::string> altitudeLabel{};
};

// Where the Sun or the Moon rises above or sets below the terrain horizon:
// id "sun-rising", "sun-setting", "moon-rising" or "moon-setting", the
// horizon's altitude there as its label when the horizon is raised.
struct HorizonRiseSetPoint {
  std::string id{};
  double azimuth = 0;
  double altitude = 0;
  std::uint32_t colour = 0;
  std::optional<std::string> altitudeLabel{};
  friend bool operator==(const HorizonRiseSetPoint&, const HorizonRiseSetPoint&) = default;
};

// A point of the Sun's or the Moon's path; hourLabel is set on the samples
// at a full hour and indexes the hour labels.
struct SkyPathPoint {
  double azimuth = 0;
  double altitude = 0;
  std::optional<int> hourLabel{};
};

struct SunMoonPaths {
  // Each segment is an ordered run of samples above the horizon.
  std::vector<std::vector<SkyPathPoint>> sunSegments;
  std::vector<std::vector<SkyPathPoint>> moonSegments;
  std::vector<std::string> hourLabels;  // index = hour of day
};

// The direction a shadow points, opposite its light: the light's azimuth
// plus 180 and its altitude negated.
struct ShadowDirectionMarker {
  double azimuth = 0;
  double altitude = 0;
  bool isMoon = false;
  friend bool operator==(const ShadowDirectionMarker&, const ShadowDirectionMarker&) = default;
};

// The antisolar (or antilunar) point of a rainbow (moonbow).
struct BowCentre {
  double azimuth = 0;
  double altitude = 0;
  bool isMoonbow = false;
};

// Where a ray of an item leaves toward a camera pin outside the view: the
// screen point 400 km along the item's azimuth, and for sky objects the one
// along the opposite azimuth.
struct OffscreenRayAnchor {
  PlanePoint forward;
  std::optional<PlanePoint> backward{};
};

// Everything the pin sky overlay draws, in screen coordinates of its canvas.
struct PinSkyScene {
  bool linesOnly = false;   // rise/set rays without tags
  double hairline = 1;      // one physical pixel in logical pixels
  bool labelsOnly = false;  // another engine draws the lines: only the tags
  PlanePoint centre;
  double mapBearing = 0;
  double mapTilt = 0;
  double radius = 0;
  std::vector<SkyDirectionRay> directionRays;
  std::vector<std::pair<double, double>> bandAnchors;  // (azimuth, altitude), at most three
  int bandAlpha = 0;                                   // 0..204; 0 draws no band
  std::vector<double> bandSamples;  // (azimuth, altitude) pairs along the galactic equator, centre first
  std::vector<BowCentre> bows;
  std::vector<SweepArcItem> sectors;
  std::vector<HorizonRiseSetPoint> horizonPoints;
  int nightShade = 0;  // 0..204: the darkening of the night sky over the dome
  std::vector<ShadowDirectionMarker> shadowMarkers;
  // The Milky Way core's rise, culmination and set over the day (azimuth, altitude).
  std::vector<std::pair<double, double>> coreArc;
  // Compared by identity: a rebuilt path record repaints.
  std::shared_ptr<const SunMoonPaths> paths;
  std::vector<SkyMarker> bodyMarkers;
  std::vector<SkyMarker> radiantMarkers;
  std::vector<SkyMarker> cometMarkers;
  std::vector<SkyMarker> planetMarkers;
  std::vector<SkyMarker> deepSkyMarkers;
  std::vector<SkyMarker> starMarkers;
  double bottomInset = 0;
  std::map<std::string, OffscreenRayAnchor> offscreenAnchors;
  double textScaler = 1;
};

}  // namespace orvane::map
