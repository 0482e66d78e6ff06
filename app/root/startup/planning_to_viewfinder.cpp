#include "root/startup/planning_to_viewfinder.h"

#include <cmath>
#include <numbers>

#include "common/settings/camera_preferences.h"
#include "map/painters/ports.h"
#include "planning/comets_meteors/sky_overlay_comet_source.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/meteors/core/meteor_animator.h"
#include "planning/meteors/core/meteor_shower_names.h"
#include "planning/meteors/planning_place_meteors.h"
#include "planning/milky_way/core/sky_dome_geometry.h"
#include "planning/photo_calculators/panorama/core/panorama_canvas.h"
#include "planning/photo_calculators/panorama/panorama_plan_source.h"
#include "planning/photo_calculators/panorama/panorama_settings_store.h"
#include "planning/photo_calculators/panorama/ui/panorama_results_section.h"
#include "planning/photo_calculators/panorama/ui/panorama_settings_panel.h"
#include "planning/sky_art/artwork_sky_layer.h"
#include "planning/sky_art/constellation_line_batch.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/panorama/ports.h"
#include "viewfinder/scene/ports.h"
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

viewfinder::PanoramaCoverage coverageOf(const planning::PanoramaSettings& settings) {
  return {.centreAzimuth = settings.centerAz,
          .centreElevation = settings.centerEl,
          .horizontalSpan = settings.horizontalSweep,
          .verticalSpan = settings.verticalSweep,
          .full360 = settings.full360};
}

planning::PanoramaSettings withCoverage(planning::PanoramaSettings settings, const viewfinder::PanoramaCoverage& c) {
  settings.centerAz = c.centreAzimuth;
  settings.centerEl = c.centreElevation;
  settings.horizontalSweep = c.horizontalSpan;
  settings.verticalSweep = c.verticalSpan;
  settings.full360 = c.full360;
  return settings;
}

std::array<double, 2> azimuthElevation(const base::LocalVector& v) {
  constexpr double kDegrees = 180 / std::numbers::pi;
  const double azimuth = std::atan2(v.x, v.y) * kDegrees;
  return {azimuth < 0 ? azimuth + 360 : azimuth, std::asin(std::clamp(v.z, -1.0, 1.0)) * kDegrees};
}

// The plan as the viewfinder shows it, made once per planner plan.
viewfinder::PanoramaPlanView planViewOf(const std::shared_ptr<const planning::PanoramaShotPlan>& plan) {
  static std::shared_ptr<const planning::PanoramaShotPlan> madeFor;
  static viewfinder::PanoramaPlanView made;
  if (plan == madeFor) return made;
  viewfinder::PanoramaPlanView view;
  view.horizontalSpan = plan->horizontalSweep;
  view.centreElevation = plan->centerEl;
  view.fisheyeLens = plan->fisheyeCircle.has_value();
  auto footprints = std::make_shared<viewfinder::PanoramaShotFootprints>();
  for (const planning::PanoramaRow& row : plan->rows) {
    viewfinder::PanoramaPlanRow line{.pitch = row.pitch, .yawStep = row.yawStep, .shots = {}};
    // Neighbouring rows take turns of two colours, so that their overlap shows.
    const QColor colour = row.rowNumber % 2 == 0 ? QColor(0x3F, 0xE3, 0xB4) : QColor(0xFF, 0xC1, 0x4D);
    for (const planning::PanoramaShot& shot : row.shots) {
      const planning::ShotFrame frame = planning::frameForShot(shot);
      viewfinder::PanoramaPlanShot entry{.number = shot.number,
                                         .view = {shot.frameH, shot.frameV, shot.yaw, shot.pitch},
                                         .fisheyeCircle = shot.fisheyeCircle,
                                         .outline = {}};
      for (const base::LocalVector& point : frame.outline(8)) entry.outline.push_back(azimuthElevation(point));
      line.shots.push_back(std::move(entry));
      footprints->push_back({.frameContains =
                                 [frame](const std::array<double, 3>& d) {
                                   return frame.contains(base::LocalVector{d[0], d[1], d[2]});
                                 },
                             .colour = colour});
    }
    view.rows.push_back(std::move(line));
  }
  // The canvas overlay tests the shots in plan order.
  view.footprints = std::move(footprints);
  madeFor = plan;
  made = view;
  return view;
}

viewfinder::PanoramaCanvasView canvasViewOf(const viewfinder::PanoramaCoverage& coverage,
                                            common::PanoramaCanvasProjection projection, double tilt) {
  const planning::PanoramaSettings settings = withCoverage(planning::panoramaSettingsNotifier().value(), coverage);
  const planning::PanoramaShotPlan plan =
      planning::planPanorama(planning::panoramaCameraSensor(),
                             planning::PanoramaRequest::fromSettings(settings, common::lensFocalLengthMm().value()));
  const planning::PanoramaCanvas canvas = planning::PanoramaCanvas::forPlan(plan, projection, tilt);
  return {.shape = {.projection = canvas.projection,
                   .horizontalSpan = canvas.horizontalSweep,
                   .verticalSpan = canvas.topElevation - canvas.bottomElevation},
          .direction = [canvas](double u, double v) -> std::optional<common::SkyDirection> {
            const std::optional<planning::SkyAngles> at = planning::directionAtCanvasPoint(canvas, {u, v});
            if (!at) return std::nullopt;
            return common::SkyDirection{at->azimuth, at->elevation};
          },
          .aspect = canvas.computeAspectRatio()};
}

// The planner's settings, plan and canvases for the viewfinder's panorama
// simulation, and the ephemeris page's panorama tool as its host.
void connectPanoramaSimulation() {
  static platform::ValueNotifier<int> settingsRevision{0};
  static platform::ListenerHandle settingsListening =
      planning::panoramaSettingsNotifier().addListener([] { settingsRevision.setValue(settingsRevision.value() + 1); });
  viewfinder::viewfinderPanoramaPort.fill({
      .coverage = [] { return coverageOf(planning::panoramaSettingsNotifier().value()); },
      .setCoverage =
          [](const viewfinder::PanoramaCoverage& coverage, bool save) {
            planning::setPanoramaSettings(withCoverage(planning::panoramaSettingsNotifier().value(), coverage), save);
          },
      .settingsRevision = [] { return &settingsRevision; },
      .plan = [] { return planViewOf(planning::currentPanoramaPlan()); },
      .canvas = canvasViewOf,
      .lensFocalMm = planning::panoramaFocalLength,
      .fisheyeLens = [] { return planning::panoramaSettingsNotifier().value().fisheye; },
      .coverageForm = [](QWidget* parent) -> QWidget* {
        auto* form = new planning::PanoramaSettingsPanel(parent);
        form->rebuildCoverage();
        return form;
      },
      .settingsBeingEdited = planning::panoramaPreviewInProgress,
  });
  viewfinder::viewfinderPanoramaHostPort.fill({
      .publish =
          [](viewfinder::PanoramaHostViewBuilder toolbar, viewfinder::PanoramaHostViewBuilder panel,
             std::function<void()> leave) {
            planning::EphemerisSlots& shared = planning::EphemerisSlots::instance();
            shared.leavePanorama = std::move(leave);
            shared.panoramaToolbarBuilder.setValue(std::move(toolbar));
            shared.panoramaPanelBuilder.setValue(std::move(panel));
          },
      .withdraw =
          [](const viewfinder::PanoramaHostViewBuilder& toolbar, const viewfinder::PanoramaHostViewBuilder& panel) {
            planning::EphemerisSlots& shared = planning::EphemerisSlots::instance();
            if (toolbar && shared.panoramaToolbarBuilder.value() == toolbar) {
              shared.panoramaToolbarBuilder.setValue(nullptr);
              shared.leavePanorama = nullptr;
            }
            if (panel && shared.panoramaPanelBuilder.value() == panel) shared.panoramaPanelBuilder.setValue(nullptr);
          },
  });
}

// The scene light's skyglow: the overall glow of the planning place's loaded
// dome and the level of its sky brightness.
void connectSceneSkyglow() {
  viewfinder::sceneSkyglowPort.fill({
      .loadedOverallGlow = []() -> std::optional<double> {
        const planning::SkyglowLayerState& layer = planning::SkyglowLayerState::instance();
        if (!layer.currentDome) return std::nullopt;
        return layer.currentDome->localGlow;
      },
      .placeSkyglowLevel =
          [] { return planning::skyglowLevel(planning::SkyglowLayerState::instance().brightness.value()); },
  });
}

}  // namespace

void connectPlanningToViewfinder() {
  connectMeteorShowers();
  connectSkyArt();
  connectComets();
  connectPanoramaViews();
  connectPanoramaSimulation();
  connectSceneSkyglow();
}

}  // namespace orvane::root
