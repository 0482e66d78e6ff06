/*
 * Two decisions that keep no state of their own: whether the workspace can show, and whether the
 * sky positions must follow the effective place, in which case the second function also moves
 * them.
 */
#include "home/page/home_page_state.h"

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "home/shell/core/workspace_layout.h"

namespace orvane::home {

bool homeSplitPossible(const HomePageState& state, bool windowRegionsReported, bool mapBesideViewfinder) {
  if (state.workspaceSettings == nullptr || !state.viewfinderMode) return false;
  return windowRegionsReported || mapBesideViewfinder;
}

bool syncSkyWithPlace(common::PlanningContext& context, const common::LocationService& location) {
  // Checked before the place is read, so while the device is being located even a set planning
  // place moves nothing.
  if (location.locating) return false;
  const std::optional<common::GeoPoint> place = context.place().value();
  const double latitude = place ? place->latitude : location.deviceLatitude;
  const double longitude = place ? place->longitude : location.deviceLongitude;
  const common::SkyBodyPositions& positions = context.skyBodyPositions();
  // A plain comparison: a NaN on either side counts as a change.
  if (latitude == positions.latitude() && longitude == positions.longitude()) return false;
  context.moveTo(latitude, longitude, /*confirmDisplayZone=*/true);
  return true;
}

}  // namespace orvane::home
