/*
 * Decides where the sky dome stands, how large it is and which lines it shows, and handles rays
 * for a pin outside the view. The functions keep no state: callers pass in the pins, sizes and map
 * angles, and the same input gives the same result. Lines are projected as offsets on a unit dome,
 * independent of its radius in pixels.
 */
#include "map/overlays/ephemeris_dome/core/dome_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "map/painters/core/sky_direction.h"

namespace orvane::map {
namespace {

constexpr double kRad = std::numbers::pi / 180;
constexpr double kSamePlaceDeg = 0.0001;

// A missing point is near nothing, not even another missing one. The tolerance applies to each
// axis separately; in latitude it is about 11 m.
bool near(const std::optional<common::GeoPoint>& a, const std::optional<common::GeoPoint>& b) {
  return a && b && std::abs(a->latitude - b->latitude) <= kSamePlaceDeg &&
         std::abs(a->longitude - b->longitude) <= kSamePlaceDeg;
}

// The offset is projected with bearing and tilt, while the azimuth is stored as given, still
// counted from north.
EphemerisLine lineTo(double azimuth, double altitude, double bearing, double tilt, std::uint32_t colour,
                     double opacity, double width, bool reverse) {
  const PlanePoint unit = skyDirectionOffset(azimuth, altitude, bearing, tilt);
  return {unit.x, unit.y, azimuth, lineColourText(colour), opacity, width, reverse};
}

}  // namespace

std::string domeAnchorText(DomeAnchorKind kind) {
  switch (kind) {
    case DomeAnchorKind::camera:
      return "camera";
    case DomeAnchorKind::scene:
      return "scene";
    case DomeAnchorKind::center:
      // Leaves the switch for the shared return, which gives the function a result on every path.
      break;
  }
  return "center";
}

DomeAnchorKind chooseDomeAnchor(const DomeAnchorInputs& in) {
  // Holding the anchor keeps the dome from jumping to another one while the dragged pin moves.
  // Without a frozen anchor the normal choice applies.
  if (in.markerDragActive && in.frozenAnchor) return *in.frozenAnchor;
  if (in.planningPlace) {
    if (near(in.planningPlace, in.cameraPin)) return DomeAnchorKind::camera;
    if (near(in.planningPlace, in.scenePin)) return DomeAnchorKind::scene;
  }
  // The position matters: a planning place on a pin still beats the transit view, while the
  // transit view beats the selection and the mere presence of pins.
  if (in.transitViewOpen) return DomeAnchorKind::center;
  // A selected pin without a point falls through to whichever pin is placed.
  if (in.selectedPin == DomeAnchorKind::camera && in.cameraPin) return DomeAnchorKind::camera;
  if (in.selectedPin == DomeAnchorKind::scene && in.scenePin) return DomeAnchorKind::scene;
  if (in.cameraPin) return DomeAnchorKind::camera;
  if (in.scenePin) return DomeAnchorKind::scene;
  return DomeAnchorKind::center;
}

// A layer of 400 × 800 gives 120; the cap takes effect once the smaller side exceeds 600.
double domeRadius(double width, double height) { return std::min(0.3 * std::min(width, height), 180.0); }

PlanePoint offscreenRayEnd(PlanePoint pin, PlanePoint destinationScreen, double azimuthDeg, double bearingDeg) {
  const double distance = std::hypot(destinationScreen.x - pin.x, destinationScreen.y - pin.y);
  // Azimuth 0 points up on the screen, where y grows downward, hence the 90° turn. With bearing 0,
  // azimuth 90 gives angle 0, to the right; with bearing 90 the same azimuth points up.
  const double a = (azimuthDeg - 90 - bearingDeg) * kRad;
  return {pin.x + std::cos(a) * distance, pin.y + std::sin(a) * distance};
}

bool domeRaysWanted(PlanePoint pin, double width, double height, double tiltDeg) {
  if (std::abs(tiltDeg) >= 1) return false;
  constexpr double kInset = 8;
  const double right = width - kInset;
  // For a height of 10 the inset edge would be 2, above the top inset; it is raised to 8.
  const double bottom = std::max(kInset, height - kInset);
  return pin.x < kInset || pin.y < kInset || pin.x > right || pin.y > bottom;
}

std::vector<EphemerisLine> buildEphemerisLines(const DomeItems& items, double bearing, double tilt, bool linesOnly,
                                               const DomeLinePalette& palette) {
  std::vector<EphemerisLine> lines;
  for (const SkyDirectionRay& ray : items.riseSetRays) {
    // Altitude 0 puts the ray's end on the horizon. These lines are not reversed, and they are
    // stronger and wider when only lines are shown.
    lines.push_back(lineTo(ray.azimuth, 0, bearing, tilt, ray.colour, linesOnly ? 240 / 255.0 : 196 / 255.0,
                           linesOnly ? 4 : 3, false));
  }
  // Strengths from 170 upward look the same, at about 0.67 opacity.
  const double strength = std::min(items.milkyWayStrength, 170) / 255.0;
  for (const auto& [azimuth, altitude] : items.milkyWayEvents) {
    lines.push_back(lineTo(azimuth, altitude, bearing, tilt, palette.milkyWay, strength, 2, true));
  }
  for (const SkyMarker& body : items.bodies) {
    const bool core = body.bodyKind == SkyBodyKind::milkyWayCore;
    const std::uint32_t colour =
        core ? palette.milkyWayCore : (body.bodyKind == SkyBodyKind::moon ? palette.moon : palette.sun);
    // Bodies below the horizon fade to about 0.24; the Milky Way core keeps full strength there.
    const double opacity = core || body.altitude >= 0 ? 0.9 : 60 / 255.0;
    lines.push_back(lineTo(body.azimuth, body.altitude, bearing, tilt, colour, opacity, 3, true));
  }
  for (const SkyMarker& radiant : items.radiants) {
    lines.push_back(lineTo(radiant.azimuth, radiant.altitude, bearing, tilt, palette.sun, 0.9, 3, true));
  }
  for (const SkyMarker& comet : items.comets) {
    lines.push_back(lineTo(comet.azimuth, comet.altitude, bearing, tilt, 0xFFFFD36E, 0.9, 3, true));
  }
  for (const SkyMarker& planet : items.planets) {
    lines.push_back(lineTo(planet.azimuth, planet.altitude, bearing, tilt, planet.colour, 0.9, 3, true));
  }
  for (const SkyMarker& object : items.deepSky) {
    lines.push_back(lineTo(object.azimuth, object.altitude, bearing, tilt, object.isAsteroid ? 0xFFE0B27A : 0xFF66E0C8,
                           0.9, 3, true));
  }
  for (const SkyMarker& star : items.stars) {
    // A constellation takes the palette's accent, other stars their own colour.
    const std::uint32_t colour = star.starKind == SkyStarKind::constellation ? palette.accent : star.colour;
    lines.push_back(lineTo(star.azimuth, star.altitude, bearing, tilt, colour, 0.9, 3, true));
  }
  return lines;
}

}  // namespace orvane::map
