/*
 * Acts on a row chosen in the home search: a feature is handed to the locator, while a place goes
 * to the map selection, the planning location and the map camera in turn.
 */
#include "home/locator/home_search_results.h"

#include <optional>

#include "common/context/planning_context.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/home_map/ports.h"

namespace orvane::home {

namespace {

// The zoom at which a found place is shown.
constexpr double kPlaceZoom = 17;

}  // namespace

void openFeatureSearchResult(QWidget* home, const FeatureSearchResult& result) {
  if (!result.hit.entry || !home || !home->isVisible()) return;
  platform::runDetached(openFeatureFromHit(home, result.hit));
}

void openPlaceSearchResult(const common::GeoPoint& point, const std::string& name) {
  const auto& select = user_data::homeMapSelectionPort.get().selectMapLocation;
  // Without a selection callback the place is not selected, but the planning location and the
  // camera still move to it.
  if (select) {
    select(point, name, false, false);
  } else {
    platform::logLine("Home search: the map selection is not available for a place");
  }
  common::context::setPlanningLocation(point);
  map::homeMapCamera().moveCamera({.target = point, .zoom = kPlaceZoom});
}

}  // namespace orvane::home
