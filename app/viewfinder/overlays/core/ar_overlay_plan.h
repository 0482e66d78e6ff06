#pragma once

#include <vector>

#include "viewfinder/overlays/core/celestial_body_mode.h"

namespace orvane::viewfinder {

// One drawing or data refresh of the AR overlay's paint, in the order the
// overlay runs them.
enum class ArOverlayStep {
  // The single drawings that the painter's flags select.
  constellationArtFull,
  zodiacalLightOnly,
  peakLabelsOnly,
  sceneItems,
  poleGuide,
  // The full drawing.
  sunPathSamples,
  corePathSamples,
  grid,
  directionLabels,
  rainbow,
  moonbow,
  refreshSkyglow,
  lightPollution,
  terrain,
  refreshSkyWeather,
  clouds,
  refreshAurora,
  aurora,
  zodiacalLight,
  milkyWay,
  stars,
  peakLabels,
  sunDayPath,
  moonPath,
  corePath,
  planetsFirstPass,
  cometsFirstPass,
  sunCircle,
  moonCircle,
  realisticMoon,
  sunImage,
  moonPicture,
  planetsSecondPass,
  cometsSecondPass,
  refreshSatellites,
  satellites,
  refreshRockets,
  rockets,
  startAircraftFeed,
  aircraft,
  cometsPlain,
  planetsPlain,
  meteorRadiants,
  coreLabel,
  textPainter,
};

// The four flags the overlay painter's owner sets.
struct ArOverlayFlags {
  bool constellationArtOnly = false;
  bool zodiacalLightOnly = false;
  // Clear: only the peak labels.
  bool fullDrawing = true;
  // With fullDrawing: only the scene items and the pole guide.
  bool sceneItemsOnly = false;
};

// The overlay items the paint reads, and the sky it paints.
struct ArOverlayInputs {
  bool grid = false;
  bool directionLabels = false;
  bool rainbow = false;
  bool moonbow = false;
  bool lightPollution = false;
  bool terrain = false;
  bool clouds = false;
  bool aurora = false;
  bool zodiacalLight = false;
  bool milkyWay = false;
  bool stars = false;
  bool constellations = false;
  bool constellationArt = false;
  bool poleGuide = false;
  bool planets = false;
  bool comets = false;
  bool stations = false;
  bool rockets = false;
  bool airplanes = false;
  bool meteors = false;
  bool sceneItemsPresent = false;
  // How the Sun and the Moon are drawn (the overlay's "sunMoon" item).
  CelestialBodyMode bodies = CelestialBodyMode::circle;
  // Whether the scene lighting asks for the textured Moon.
  bool realisticMoon = false;
  double sunAltitude = 0;   // degrees
  double moonAltitude = 0;  // degrees
  double moonIlluminatedPercent = 0;
};

// The guarded stages of the paint: a failure in one ends the painting.
enum class ArOverlayStage { layers, realisticMoonInCircleMode, bodyImages, finish };

struct PlannedArOverlayStep {
  ArOverlayStep step;
  ArOverlayStage stage;
  friend bool operator==(const PlannedArOverlayStep&, const PlannedArOverlayStep&) = default;
};

// The steps of one paint for the flags and inputs, in order, each with its stage.
std::vector<PlannedArOverlayStep> planArOverlayPaint(const ArOverlayFlags& flags, const ArOverlayInputs& inputs);

// The rainbow shows while the Sun is up (altitude 0 or more).
bool rainbowVisible(double sunAltitude);
// The moonbow needs the Moon up, at least half lit, and the Sun below −6°.
bool moonbowVisible(double moonAltitude, double moonIlluminatedPercent, double sunAltitude);

// The Moon's apparent diameter (degrees) from its distance (km): 2·atan(1737.4 /
// distance), or 0.52 while no distance is known (0 or less).
double arMoonDiameter(double distanceKm);
// The Sun's diameter (degrees): twice its semi-diameter, or twice 0.2665
// when that is not positive.
double arSunDiameter(double semiDiameter);

}  // namespace orvane::viewfinder
