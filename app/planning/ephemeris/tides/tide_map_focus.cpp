/*
 * Moves the home map's camera so that a tide point ends in the middle of the uncovered part of the
 * map. The point's place on screen is found first, from the camera or by asking the view, then the
 * spot that must become the map's centre, and that is turned back into coordinates. A step that
 * gives no answer leaves the point itself as the target.
 */
#include "planning/ephemeris/tides/tide_map_focus.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "map/state/home_map_camera.h"
#include "planning/ephemeris/map_view_offsets.h"
#include "planning/ephemeris/ports.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

std::optional<common::PlanePoint> mapViewOrigin() {
  const EphemerisPageHooks& hooks = ephemerisPageHooksPort.get();
  if (!hooks.mapViewOrigin) return std::nullopt;
  const std::optional<std::pair<double, double>> origin = hooks.mapViewOrigin();
  if (!origin) return std::nullopt;
  return common::PlanePoint{origin->first, origin->second};
}

QCoro::Task<> centreNow(map::TideMapPoint tidePoint) {
  map::HomeMapCamera& camera = map::homeMapCamera();
  const common::GeoPoint point{tidePoint.latitude, tidePoint.longitude};
  common::GeoPoint target = point;
  if (const std::optional<MapViewSize> size = homeMapViewSize()) {
    const std::optional<common::PlanePoint> origin = mapViewOrigin();
    std::optional<common::PlanePoint> offset = screenOffsetOf(point, *size);
    if (!offset && origin) {
      // The camera alone cannot place it (a tilted or web map): the view answers.
      if (const std::optional<common::PlanePoint> global = co_await camera.screenPointForLatLng(point)) {
        offset = common::PlanePoint{global->x - origin->x, global->y - origin->y};
      }
    }
    if (offset) {
      // The map's centre moves by as much as the point lies off the middle
      // of the visible part.
      const double visible = std::clamp(size->height - coveredMapHeight(), 0.0, std::max(size->height, 0.0));
      // On a 400 by 800 view with 300 covered, visible is 500; a point at (100, 600) gives the
      // centre (100, 750). Once that spot sits at (200, 400), the point lies at (200, 250), the
      // middle of the visible part.
      const common::PlanePoint centre{size->width / 2 + offset->x - size->width / 2,
                                      size->height / 2 + offset->y - visible / 2};
      std::optional<common::GeoPoint> under;
      if (origin) {
        under = co_await camera.latLngAtScreenPoint({centre.x + origin->x, centre.y + origin->y});
      } else {
        under = pointAtViewOffset(centre, *size);
      }
      target = under.value_or(point);
    }
  }
  camera.moveCamera({.target = target});
}

}  // namespace

void centreMapOnTidePoint(const map::TideMapPoint& point, bool delay) {
  if (!delay) {
    platform::runDetached(centreNow(point));
    return;
  }
  // The point is copied, since the caller's reference may be gone when the timer fires.
  QTimer::singleShot(kTideFocusDelayMs, QCoreApplication::instance(),
                     [point] { platform::runDetached(centreNow(point)); });
}

}  // namespace orvane::planning
