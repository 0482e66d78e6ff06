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
// and whether grid corners below the horizon are lifted to it.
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
};

// Paints the band as the Milky Way picture stretched over the galactic grid:
// each grid quad as two triangles textured with its part of the picture.
// Draws nothing while no picture is loaded (after asking for the load). A
// quad is skipped when a corner is not projected or the projected corners
// span more than the largest triangle; with liftBelowHorizon a quad wholly
// below the horizon is skipped and corners below it are lifted to altitude 0.
// Returns the projection of the core.
std::optional<QPointF> paintMilkyWayBand(QPainter& painter, const MilkyWayBandRequest& request);

}  // namespace orvane::planning
