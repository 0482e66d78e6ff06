#pragma once

#include <QPointF>
#include <QSizeF>
#include <functional>
#include <optional>

#include "base/zoned_date_time.h"

class QPainter;

namespace orvane::planning {

// Where a sky direction (altitude, azimuth in degrees) lands on a canvas, or
// none where the canvas does not show it.
using SkyCanvasProjection = std::function<std::optional<QPointF>(double altitude, double azimuth)>;

// What the Milky Way band is drawn for: the instant (in the display zone),
// opacity 0..255, the projection, the galactic grid's steps (degrees), the
// place (degrees, east positive), the core's altitude and azimuth, the
// largest width and height a band triangle may span on the canvas (none: any),
// whether grid corners below the horizon are lifted to it, which cells are
// kept (one projected corner must pass; none: all), and a factor on the
// picture's alpha (above 1 strengthens a faint picture).
struct MilkyWayBandRequest {
  base::ZonedDateTime time;
  int opacity = 255;
  SkyCanvasProjection project;
  double latitudeStep = 4;
  double longitudeStep = 4;
  double latitude = 0;
  double longitude = 0;
  double coreAltitude = 0;
  double coreAzimuth = 0;
  std::optional<QSizeF> largestTriangle{};
  bool liftBelowHorizon = false;
  std::function<bool(const QPointF&)> keepCell{};
  double opacityFactor = 1;
};

// Draws the all-sky Milky Way picture stretched over the galactic grid on any
// projected sky: each grid cell as two triangles textured with the matching area of
// the picture (the cells kept as milkyWayTextureMesh says). Draws nothing
// while no picture is loaded (after asking for the load). Returns the
// projection of the core position either way.
std::optional<QPointF> drawMilkyWayTexture(QPainter& painter, const MilkyWayBandRequest& request);

}  // namespace orvane::planning
