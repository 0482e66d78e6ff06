#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/overlays/ephemeris_dome/core/ephemeris_lines.h"
#include "map/painters/core/pin_sky_items.h"

namespace orvane::map {

// What the sky dome stands on.
enum class DomeAnchorKind { camera, scene, center };

// The script text of an anchor: "camera", "scene", "center".
std::string domeAnchorText(DomeAnchorKind kind);

struct DomeAnchorInputs {
  std::optional<common::GeoPoint> planningPlace{};
  std::optional<common::GeoPoint> cameraPin{};
  std::optional<common::GeoPoint> scenePin{};
  // The selected pin (camera true, scene false), or none.
  std::optional<DomeAnchorKind> selectedPin{};
  // The station-pass or rocket-launch view is open.
  bool transitViewOpen = false;
  // A pin drag in the web map and the anchor taken when it started.
  bool markerDragActive = false;
  std::optional<DomeAnchorKind> frozenAnchor{};
};

// The anchor: the frozen one during a web-map pin drag; the pin the planning
// place stands on (within 0.0001°, camera first); the map centre while a
// transit view is open; else the selected pin with a point, the camera pin,
// the scene pin, the map centre.
DomeAnchorKind chooseDomeAnchor(const DomeAnchorInputs& inputs);

// The dome radius for a layer (px): 0.3 of the smaller side, at most 180.
double domeRadius(double width, double height);

// The on-screen end of a ray from a pin off the view: along the azimuth
// turned by the map bearing, as far from the pin as the projected point
// 400 km away along the azimuth lies.
PlanePoint offscreenRayEnd(PlanePoint pin, PlanePoint destinationScreen, double azimuthDeg, double bearingDeg);

// Whether rays toward an off-screen camera pin are traced: a pin outside the
// view inset by 8 px (the bottom edge never above 8) on a flat map.
bool domeRaysWanted(PlanePoint pin, double width, double height, double tiltDeg);

// Colours of the palette the dome lines take (0xAARRGGBB).
struct DomeLinePalette {
  std::uint32_t sun = 0xFFFFC107;
  std::uint32_t moon = 0xFFB0BEC5;
  std::uint32_t milkyWay = 0xFFB39DDB;
  std::uint32_t milkyWayCore = 0xFFE1BEE7;
  std::uint32_t accent = 0xFF65F14A;
};

// What the dome shows at the planning time, as direction items.
struct DomeItems {
  std::vector<SkyDirectionRay> riseSetRays;
  // The Milky-Way core's rise, culmination and set (azimuth, altitude).
  std::vector<std::pair<double, double>> milkyWayEvents;
  int milkyWayStrength = 0;  // 0..204
  std::vector<SkyMarker> bodies;
  std::vector<SkyMarker> radiants;
  std::vector<SkyMarker> comets;
  std::vector<SkyMarker> planets;
  std::vector<SkyMarker> deepSky;
  std::vector<SkyMarker> stars;
  // The rise and set points over the terrain horizon (drawn on the dome only).
  std::vector<HorizonRiseSetPoint> horizonPoints;
};

// The web page's lines, in order: rise/set rays, Milky-Way core events,
// bodies, radiant, comet, planets, deep-sky object or asteroid, star or
// constellation, projected with the map's bearing and tilt (degrees).
std::vector<EphemerisLine> buildEphemerisLines(const DomeItems& items, double bearingDeg, double tiltDeg,
                                               bool linesOnly, const DomeLinePalette& palette);

}  // namespace orvane::map
