#include "root/startup/planning_to_viewfinder.h"

#include <chrono>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_frame_driver.h"
#include "planning/meteors/core/meteor_shower_names.h"
#include "planning/sky_art/artwork_sky_layer.h"
#include "planning/sky_art/constellation_line_batch.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/sky/ports.h"

namespace orvane::root {
namespace {

const planning::MeteorShowerRecord* showerWithCode(const std::optional<std::string>& code) {
  if (!code) return nullptr;
  for (const planning::MeteorShowerRecord& shower : planning::meteorShowerTable()) {
    if (shower.code == *code) return &shower;
  }
  return nullptr;
}

viewfinder::MeteorRadiant radiantOf(const planning::MeteorShowerRecord& shower, const astro::AltAz& position) {
  return {.code = shower.code, .azimuth = position.azimuth, .altitude = position.altitude};
}

std::vector<viewfinder::MeteorRadiant> showersFor(viewfinder::MeteorOverlayMode mode) {
  common::PlanningContext& context = common::PlanningContext::instance();
  const std::optional<common::GeoPoint> place = context.place().value();
  if (!place) return {};
  const base::DateTime time = context.currentPlanningTime();
  std::vector<viewfinder::MeteorRadiant> radiants;
  switch (mode) {
    case viewfinder::MeteorOverlayMode::active:
      for (const planning::ActiveMeteorShower& active :
           planning::activeMeteorShowers(time, place->latitude, place->longitude)) {
        radiants.push_back(radiantOf(*active.shower, active.radiant));
      }
      break;
    case viewfinder::MeteorOverlayMode::all:
      for (const planning::MeteorShowerRecord& shower : planning::meteorShowerTable()) {
        radiants.push_back(
            radiantOf(shower, planning::computeRadiantPosition(shower, time, place->latitude, place->longitude)));
      }
      break;
    case viewfinder::MeteorOverlayMode::selected:
      if (const planning::MeteorShowerRecord* shower =
              showerWithCode(viewfinder::viewfinderSettingValues().selectedMeteorShower.value())) {
        radiants.push_back(
            radiantOf(*shower, planning::computeRadiantPosition(*shower, time, place->latitude, place->longitude)));
      }
      break;
    case viewfinder::MeteorOverlayMode::off:
      break;
  }
  return radiants;
}

planning::MeteorPlayback playbackOf(viewfinder::MeteorSimMode mode) {
  switch (mode) {
    case viewfinder::MeteorSimMode::off:
      return planning::MeteorPlayback::off;
    case viewfinder::MeteorSimMode::realTime:
      return planning::MeteorPlayback::realTime;
    case viewfinder::MeteorSimMode::accelerated:
      return planning::MeteorPlayback::accelerated;
  }
  return planning::MeteorPlayback::off;
}

planning::ViewCone viewConeOf(const viewfinder::SkyViewCone& cone) {
  return {.centreAltitude = cone.altitude, .centreAzimuth = cone.azimuth, .radius = cone.radius};
}

// One viewfinder frame of the meteor simulation at the planning place and
// time, and the streaks it leaves to draw.
viewfinder::MeteorStreakFrame meteorStreakFrame(const viewfinder::MeteorStreakFrameRequest& request) {
  common::PlanningContext& context = common::PlanningContext::instance();
  const std::optional<common::GeoPoint> place = context.place().value();
  const viewfinder::ViewfinderSettingValues& values = viewfinder::viewfinderSettingValues();
  planning::MeteorFrameInputs frame{
      .playback = playbackOf(request.mode),
      .accumulate = values.meteorAccumulate.value(),
      .accumulationHours = viewfinder::accumulationHours(),
      // Without a planning place there is no sky to fill.
      .shower = place ? showerWithCode(request.showerCode) : nullptr,
      .planningTime = context.currentPlanningTime(),
      .cone = viewConeOf(request.cone),
      .openSky = request.openSky,
      .elapsedSeconds = request.elapsedSeconds,
      .wallClockMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count(),
  };
  if (place) {
    frame.latitude = place->latitude;
    frame.longitude = place->longitude;
  }
  frame.skyBrightness = common::LocationService::instance().skyBrightness;
  frame.displayOffsetSeconds =
      static_cast<std::int32_t>(platform::selectedZoneOffset(frame.planningTime).inSeconds());

  viewfinder::MeteorStreakFrame result;
  result.repaint = planning::meteorFrameDriver(frame);
  const planning::MeteorSimulationState& state = planning::meteorSimulationState();
  result.timeScale = state.timeScale;
  result.accumulatedShown = state.accumulatedShown;
  result.accumulationCapped = state.accumulationCapped;
  const planning::MeteorAnimator& animator = planning::meteorAnimator();
  if (!frame.shower || !animator.radiant) return result;
  result.streaks.reserve(animator.streaks.size());
  for (const planning::MeteorStreak& streak : animator.streaks) {
    result.streaks.push_back({.path = planning::streakPath(*animator.radiant, streak),
                              .magnitude = streak.magnitude,
                              .age = streak.age,
                              .duration = streak.duration,
                              .lifetime = planning::streakLifetime(streak)});
  }
  return result;
}

void connectMeteorShowers() {
  viewfinder::skyMeteorStreaksPort.fill({
      .meteorFrame = meteorStreakFrame,
      .openSkyFraction =
          [](const viewfinder::SkyViewCone& cone, const std::function<bool(double, double)>& isSky) {
            return planning::openSkyFraction(viewConeOf(cone), isSky);
          },
  });

  viewfinder::overlaysMeteorShowersPort.fill({
      .viewfinderMeteorShowers = showersFor,
      .meteorShowerNames = []() -> const viewfinder::MeteorShowerNameTables& {
        return planning::meteorShowerNameTable();
      },
  });
}

void connectSkyArt() {
  viewfinder::OverlaySkyArtPort port;
  port.drawArtworks = [](QPainter& canvas, const base::DateTime& instant,
                         const std::function<std::optional<QPointF>(double, double)>& projection, QSizeF size,
                         double latitude, double longitude, double opacity, double maxEdge) {
    planning::drawConstellationArtworks(canvas, instant, projection, size, latitude, longitude, opacity, maxEdge);
  };
  port.drawGlowingLines = [](QPainter& canvas, const std::vector<std::pair<QPointF, QPointF>>& segments,
                             double opacity) {
    planning::ConstellationLineBatch batch;
    for (const auto& [a, b] : segments) planning::addConstellationSegment(batch, a, b);
    planning::drawConstellationLines(batch, canvas, opacity);
  };
  port.listenToArtworks = [](std::function<void()> listener) {
    return planning::constellationArtLoader().artworkRevision().addListener(std::move(listener));
  };
  viewfinder::overlaySkyArtPort.fill(std::move(port));
}

}  // namespace

void connectPlanningToViewfinder() {
  connectMeteorShowers();
  connectSkyArt();
}

}  // namespace orvane::root
