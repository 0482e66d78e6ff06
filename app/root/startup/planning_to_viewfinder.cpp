#include "root/startup/planning_to_viewfinder.h"

#include "map/painters/ports.h"
#include "planning/comets_meteors/sky_overlay_comet_source.h"
#include "planning/meteors/core/meteor_animator.h"
#include "planning/meteors/core/meteor_shower_names.h"
#include "planning/meteors/planning_place_meteors.h"
#include "planning/photo_calculators/panorama/panorama_plan_source.h"
#include "planning/photo_calculators/panorama/ui/panorama_results_section.h"
#include "planning/photo_calculators/panorama/ui/panorama_settings_panel.h"
#include "planning/sky_art/artwork_sky_layer.h"
#include "planning/sky_art/constellation_line_batch.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/sky/ports.h"

namespace orvane::root {
namespace {

std::vector<viewfinder::MeteorRadiant> showersFor(viewfinder::MeteorOverlayMode mode) {
  std::vector<planning::PlacedShowerRadiant> placed;
  switch (mode) {
    case viewfinder::MeteorOverlayMode::active:
      placed = planning::activeShowerRadiants();
      break;
    case viewfinder::MeteorOverlayMode::all:
      placed = planning::allShowerRadiants();
      break;
    case viewfinder::MeteorOverlayMode::selected:
      placed = planning::showerRadiantsOf(viewfinder::viewfinderSettingValues().selectedMeteorShower.value());
      break;
    case viewfinder::MeteorOverlayMode::off:
      break;
  }
  std::vector<viewfinder::MeteorRadiant> radiants;
  for (const planning::PlacedShowerRadiant& radiant : placed) {
    radiants.push_back(
        {.code = radiant.code, .azimuth = radiant.position.azimuth, .altitude = radiant.position.altitude});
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
common::MeteorStreakFrame meteorStreakFrame(const viewfinder::MeteorStreakFrameRequest& request) {
  const viewfinder::ViewfinderSettingValues& values = viewfinder::viewfinderSettingValues();
  return planning::planningPlaceMeteorFrame(playbackOf(request.mode), values.meteorAccumulate.value(),
                                            viewfinder::accumulationHours(), request.showerCode,
                                            viewConeOf(request.cone), request.openSky, request.elapsedSeconds);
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

// The camera overlay's comet markers, in the overlay preferences' comet mode.
void connectComets() {
  map::skyOverlayCometPort.fill({
      .cometMode = [] { return viewfinder::OverlayPreferences::instance().cometMode; },
      .selectedComet = planning::selectedCometMarker,
      .fetchCometList = planning::fetchSkyOverlayComets,
  });
}

// The panorama planner's settings panel and plan summary in the viewfinder's
// panorama settings sheet.
void connectPanoramaViews() {
  viewfinder::overlaysPanoramaViewsPort.fill({
      .settingsPanel = [](QWidget* parent) -> QWidget* {
        auto* panel = new planning::PanoramaSettingsPanel(parent);
        panel->rebuild();
        return panel;
      },
      .planSummary = [](QWidget* parent, const common::CameraSensor& camera) -> QWidget* {
        auto* summary = new planning::PanoramaResultsSection(parent);
        summary->setPlan(planning::currentPanoramaPlan(), planning::panoramaFocalLength(), camera);
        return summary;
      },
  });
}

}  // namespace

void connectPlanningToViewfinder() {
  connectMeteorShowers();
  connectSkyArt();
  connectComets();
  connectPanoramaViews();
}

}  // namespace orvane::root
