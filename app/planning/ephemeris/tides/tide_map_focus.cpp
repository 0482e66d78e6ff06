#include "planning/ephemeris/tides/tide_map_focus.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "map/state/home_map_controller.h"
#include "planning/ephemeris/map_view_offsets.h"

namespace orvane::planning {
namespace {

void centreNow(const map::TideMapPoint& tidePoint) {
  map::HomeMapController& controller = map::HomeMapController::instance();
  const common::GeoPoint point{tidePoint.latitude, tidePoint.longitude};
  common::GeoPoint target = point;
  if (const std::optional<MapViewSize> size = homeMapViewSize()) {
    if (const std::optional<common::PlanePoint> offset = screenOffsetOf(point, *size)) {
      // The map's centre moves by as much as the point lies off the middle
      // of the visible part.
      const double visible = std::clamp(size->height - coveredMapHeight(), 0.0, std::max(size->height, 0.0));
      const common::PlanePoint centre{size->width / 2 + offset->x - size->width / 2,
                                      size->height / 2 + offset->y - visible / 2};
      target = pointAtViewOffset(centre, *size).value_or(point);
    }
  }
  controller.camera().moveCamera({.target = target, .animate = true});
}

}  // namespace

void centreMapOnTidePoint(const map::TideMapPoint& point, bool delay) {
  if (!delay) {
    centreNow(point);
    return;
  }
  QTimer::singleShot(kTideFocusDelayMs, QCoreApplication::instance(), [point] { centreNow(point); });
}

}  // namespace orvane::planning
