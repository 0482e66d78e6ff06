#pragma once

#include <optional>
#include <vector>

#include "planning/eclipse_catalogue/player/core/eclipse_player_frames.h"

namespace orvane::planning {

// A point on the player's canvas, logical pixels, y downwards.
struct EclipseScenePoint {
  double x = 0.0;
  double y = 0.0;
};

struct EclipseSceneDisc {
  EclipseScenePoint centre;
  double radius = 0.0;
};

// x mod 360 in [0, 360), less 360 above 180: (−180, 180], degrees.
double wrapAzimuthDelta(double x);

// Where the ground is drawn: the canvas size, the body's altitude and azimuth
// now, the reference (middle frame's) azimuth and the windows (degrees); an
// absent window is the body's altitude ± 20 or azimuth ± 2.
struct GroundView {
  double width = 0.0;
  double height = 0.0;
  double bodyAltitude = 0.0;
  double bodyAzimuth = 0.0;
  double referenceAzimuth = 0.0;
  std::optional<AngleWindow> altitudeWindow;
  std::optional<AngleWindow> azimuthWindow;
};

// The screen height of a terrain elevation (degrees): the body at mid-height,
// lower elevations further down, clamped to the canvas.
double groundY(const GroundView& view, double elevation);

// The ground as a closed outline: below the altitude-0 line across the whole
// width for an empty horizon; else 181 terrain points over three visible
// widths about the reference azimuth, the body's azimuth at mid-width, closed
// along the bottom edge.
std::vector<EclipseScenePoint> groundOutline(const GroundView& view, const std::vector<double>& horizon);

// The Moon and the Zuzur's penumbra and umbra on the canvas: the Moon (at
// least 2.5 px) at the centre, scaled so that the reference frame's Moon
// fills a quarter of the shorter side.
struct LunarScene {
  EclipseSceneDisc moon;
  EclipseSceneDisc penumbra;
  EclipseSceneDisc umbra;
};
LunarScene lunarScene(double width, double height, const LunarEclipseFrame& frame,
                      const LunarEclipseFrame& reference);

// The Sun at the centre and the Moon beside it (both at least 3 px), scaled so
// that the larger reference disc fills a quarter of the shorter side.
struct SolarScene {
  EclipseSceneDisc sun;
  EclipseSceneDisc moon;
};
SolarScene solarScene(double width, double height, const SolarEclipseFrame& frame,
                      const SolarEclipseFrame& reference);

}  // namespace orvane::planning
