/*
 * Places shower radiants in the sky of the current planning place and time, and runs one frame of
 * the meteor simulation there. Place and time are read from the shared PlanningContext at each
 * call, so results follow the user's plan and nothing is stored here. The radiant functions pair a
 * shower's code with a computed position. The frame function gathers its inputs, steps the shared
 * driver, then copies the simulation state and the animator's streaks into a result that the sky
 * view can draw.
 */
#include "planning/meteors/planning_place_meteors.h"

#include <chrono>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_animator.h"

namespace orvane::planning {
namespace {

PlacedShowerRadiant placedRadiantOf(const MeteorShowerRecord& shower, const astro::AltAz& position) {
  return {.code = shower.code, .position = position};
}

}  // namespace

const MeteorShowerRecord* meteorShowerWithCode(const std::optional<std::string>& code) {
  if (!code) return nullptr;
  // A linear search; the first record with the code wins. The pointer refers to the table's own
  // record, so callers must not delete it.
  for (const MeteorShowerRecord& shower : meteorShowerTable()) {
    if (shower.code == *code) return &shower;
  }
  return nullptr;
}

std::vector<PlacedShowerRadiant> activeShowerRadiants() {
  common::PlanningContext& context = common::PlanningContext::instance();
  const std::optional<common::GeoPoint> place = context.place().value();
  if (!place) return {};
  std::vector<PlacedShowerRadiant> radiants;
  // The active showers come with their radiants already computed, so no position is worked out
  // again here.
  for (const ActiveMeteorShower& active :
       activeMeteorShowers(context.currentPlanningTime(), place->latitude, place->longitude)) {
    radiants.push_back(placedRadiantOf(*active.shower, active.radiant));
  }
  return radiants;
}

std::vector<PlacedShowerRadiant> allShowerRadiants() {
  common::PlanningContext& context = common::PlanningContext::instance();
  const std::optional<common::GeoPoint> place = context.place().value();
  if (!place) return {};
  // Read once before the loop, so the radiants belong to one instant even if the planning time
  // moves on.
  const base::DateTime time = context.currentPlanningTime();
  std::vector<PlacedShowerRadiant> radiants;
  for (const MeteorShowerRecord& shower : meteorShowerTable()) {
    radiants.push_back(
        placedRadiantOf(shower, computeRadiantPosition(shower, time, place->latitude, place->longitude)));
  }
  return radiants;
}

std::vector<PlacedShowerRadiant> showerRadiantsOf(const std::optional<std::string>& code) {
  common::PlanningContext& context = common::PlanningContext::instance();
  const std::optional<common::GeoPoint> place = context.place().value();
  if (!place) return {};
  // An empty code and an unknown one both give null here, and so an empty list.
  const MeteorShowerRecord* shower = meteorShowerWithCode(code);
  if (!shower) return {};
  return {placedRadiantOf(
      *shower, computeRadiantPosition(*shower, context.currentPlanningTime(), place->latitude, place->longitude))};
}

common::MeteorStreakFrame planningPlaceMeteorFrame(MeteorPlayback playback, bool accumulate,
                                           std::optional<double> accumulationHours,
                                           const std::optional<std::string>& showerCode, const ViewCone& cone,
                                           double openSky, double elapsedSeconds) {
  common::PlanningContext& context = common::PlanningContext::instance();
  const std::optional<common::GeoPoint> place = context.place().value();
  // The steady clock never runs backwards, but its starting point is arbitrary: wallClockMs is fit
  // for differences between frames, not for telling the date.
  MeteorFrameInputs frame{
      .playback = playback,
      .accumulate = accumulate,
      .accumulationHours = accumulationHours,
      // Without a planning place there is no sky to fill.
      .shower = place ? meteorShowerWithCode(showerCode) : nullptr,
      .planningTime = context.currentPlanningTime(),
      .cone = cone,
      .openSky = openSky,
      .elapsedSeconds = elapsedSeconds,
      .wallClockMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count(),
  };
  // Without a place the coordinates keep the defaults of MeteorFrameInputs; the shower is already
  // null then.
  if (place) {
    frame.latitude = place->latitude;
    frame.longitude = place->longitude;
  }
  frame.skyBrightness = common::LocationService::instance().skyBrightness;
  // The offset is taken at the planning time rather than now, so a plan across a clock change gets
  // the offset of its own date.
  frame.displayOffsetSeconds =
      static_cast<std::int32_t>(platform::selectedZoneOffset(frame.planningTime).inSeconds());

  common::MeteorStreakFrame result;
  // The driver runs first; the state and the animator are read after it, so what it changes shows
  // in this same frame.
  result.repaint = meteorFrameDriver(frame);
  const MeteorSimulationState& state = meteorSimulationState();
  result.timeScale = state.timeScale;
  result.accumulatedShown = state.accumulatedShown;
  result.accumulationCapped = state.accumulationCapped;
  const MeteorAnimator& animator = meteorAnimator();
  // The time scale and accumulation values are already set, so a frame without a shower or radiant
  // still reports them, with no streaks. The check also guards the dereference of the radiant in
  // the loop.
  if (!frame.shower || !animator.radiant) return result;
  result.streaks.reserve(animator.streaks.size());
  for (const MeteorStreak& streak : animator.streaks) {
    result.streaks.push_back({.path = streakPath(*animator.radiant, streak),
                              .magnitude = streak.magnitude,
                              .age = streak.age,
                              .duration = streak.duration,
                              .lifetime = streakLifetime(streak)});
  }
  return result;
}

}  // namespace orvane::planning
