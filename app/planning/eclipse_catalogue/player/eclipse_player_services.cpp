/*
 * Connects the player's hooks to the application's planning context and terrain lookup. The
 * lambdas capture nothing and look the context up on each call, so building the struct does not
 * touch it.
 */
#include "planning/eclipse_catalogue/player/eclipse_player_services.h"

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/terrain/terrain_horizon_lookup.h"

namespace orvane::planning {

EclipsePlayerServices appEclipsePlayerServices() {
  return EclipsePlayerServices{
      .planningContextExists = [] { return common::isHomeScreenStateCreated(); },
      .currentPlanningTime = [] { return common::PlanningContext::instance().currentPlanningTime(); },
      .setPlanningTime = [](const base::DateTime& time, bool feedback) { common::setPlanningTime(time, feedback); },
      .listenToPlanningClock =
          [](std::function<void()> listener) {
            // The returned handle goes to the caller, who needs it to remove the listener again.
            return common::PlanningContext::instance().clock().addListener(std::move(listener));
          },
      .latitude = [] { return common::currentLatitude(); },
      .longitude = [] { return common::currentLongitude(); },
      .terrainHorizonProfile = [](double latitude, double longitude) {
        return common::lookUpTerrainHorizonProfile(latitude, longitude);
      }};
}

}  // namespace orvane::planning
