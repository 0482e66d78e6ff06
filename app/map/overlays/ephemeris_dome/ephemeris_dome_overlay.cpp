/*
 * Draws the sky dome over the map and keeps it in step with the planning time, place, pins and
 * camera. Listeners registered in the constructor lead to rebuild(), which chooses an anchor,
 * gathers the sky items, publishes lines for the web page and hands a painter to the overlay
 * stack. Four coroutines fetch what takes time: the pin's screen point, the ends of rays toward a
 * pin off the view, the moon's rise and set, and the terrain horizon. They store their answers in
 * members that the next rebuild reads. Generation counters and the shared alive_ flag let them
 * drop late answers.
 */
#include "map/overlays/ephemeris_dome/ephemeris_dome_overlay.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/sky/day_fraction_search.h"
#include "common/context/display_day.h"
#include "common/context/engine_date_time.h"
#include "common/context/planning_context.h"
#include "common/format/view_format_context.h"
#include "common/geo/geodesy.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/theme_state.h"
#include "common/terrain/terrain_horizon_lookup.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/controls/view_texts.h"
#include "map/overlays/ephemeris_dome/core/horizon_rise_set_points.h"
#include "map/painters/core/milky_way_band_rules.h"
#include "map/painters/core/sky_overlay_shade.h"
#include "map/painters/pin_sky_overlay_painter.h"
#include "map/painters/ports.h"
#include "map/painters/sky_markers.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/rocket_launch_view.h"
#include "map/state/station_pass_view.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_overlay_stack.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

constexpr int kDomeZ = 30;
// Metres from the pin to the geographic point that gives a ray its course on screen; runRays
// projects that point through the map engine.
constexpr double kRayDistanceM = 400'000;

PlanePoint plane(QPointF p) { return {p.x(), p.y()}; }

// The engine answers screen points in global coordinates; the dome draws in the view's.
QPointF fromGlobal(const QWidget* view, common::PlanePoint global) {
  // Without a view there is nothing to map into, so the global point is returned unchanged.
  const QPointF point(global.x, global.y);
  return view ? QPointF(view->mapFromGlobal(point)) : point;
}

// Any kind but the camera gives the scene pin's id, the map centre included, so a caller has to
// deal with the centre first, as domeCentre does.
std::string pinIdOf(DomeAnchorKind kind) {
  return kind == DomeAnchorKind::camera ? "home_map_pin_camera" : "home_map_pin_scene";
}

// Read afresh for each published state, so lines sent after a palette change carry the new
// colours.
DomeLinePalette linePalette() {
  const auto& palette = common::currentPalette();
  DomeLinePalette colours;
  colours.sun = palette.sun.value;
  colours.moon = palette.moon.value;
  colours.milkyWay = palette.milkyWay.value;
  colours.milkyWayCore = palette.milkyWayCore.value;
  colours.accent = palette.accent.value;
  return colours;
}

}  // namespace

platform::ValueNotifier<std::optional<EphemerisLinesState>>& ephemerisLinesNotifier() {
  // One notifier for the whole process, created empty on first use. Overlays share it, and a
  // destroyed overlay empties it.
  static platform::ValueNotifier<std::optional<EphemerisLinesState>> lines{std::nullopt};
  return lines;
}

EphemerisDomeOverlay::EphemerisDomeOverlay(MapOverlayStack* stack, SkyLayerMap map, HomeMapController& controller)
    : stack_(stack), map_(std::move(map)), controller_(controller) {
  // Single shot: runAnchorRefresh starts it again after each unanswered request, so the next try
  // waits 500 ms from the last failure and requests do not pile up.
  retryTimer_.setSingleShot(true);
  retryTimer_.setInterval(500ms);
  connect(&retryTimer_, &QTimer::timeout, this, [this] { refreshAnchorScreenPosition(); });

  auto& context = common::PlanningContext::instance();
  auto& camera = map::homeMapCameraState();
  auto& flags = homeMapLayerFlags();
  const auto refresh = [this] { refreshAnchorScreenPosition(); };
  // Rebuilding first moves the dome at once when the map can project the pin synchronously; the
  // engine's own answer follows and rebuilds again if it differs from the stored point.
  const auto rebuildAndRefresh = [this] {
    rebuild();
    refreshAnchorScreenPosition();
  };
  const auto raysAndRebuild = [this] {
    computeOffscreenRays();
    rebuild();
  };
  // A pin move, or a new engine or base map (another datum), moves the anchor on screen.
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &camera.cameraPinPoint, &camera.scenePinPoint, &homeMapProviderChoice(), &rasterStyleChoice(),
           &googleEngineTileSource()}) {
    // These sources only ask for a new screen point; the rebuild comes when the answer differs
    // from the stored one, or when the pin is gone and something was still held for it.
    listeners_.push_back(source->addListener(refresh));
  }
  listeners_.push_back(context.place().addListener(rebuildAndRefresh));
  listeners_.push_back(camera.selectedPinKind.addListener(rebuildAndRefresh));
  listeners_.push_back(selectedAircraftId().addListener(rebuildAndRefresh));
  // While the rocket-launch or station-pass view is open the dome stands on the map centre.
  listeners_.push_back(rocketLaunchViewOpen().addListener(rebuildAndRefresh));
  listeners_.push_back(stationPassViewOpen().addListener(rebuildAndRefresh));
  for (platform::Listenable* revision : {&controller_.camera().cameraMoveRevisionChanges(), &controller_.camera().idleRevisionChanges()}) {
    // Covers both a camera in motion and one that has come to rest, so the dome follows the map
    // and settles on the final position.
    listeners_.push_back(revision->addListener(rebuildAndRefresh));
  }
  listeners_.push_back(controller_.obstructions().bottomInset().addListener(raysAndRebuild));
  listeners_.push_back(controller_.camera().cameraOrientationChanges().addListener(raysAndRebuild));
  listeners_.push_back(controller_.drag().pinDrag().addListener([this] { rebuild(); }));
  listeners_.push_back(controller_.camera().webMapViewActive().addListener([this] { rebuild(); }));
  listeners_.push_back(controller_.drag().markerDragging().addListener([this] {
    // The dome stays on the pin it stood on when a pin drag began.
    frozenAnchor_.reset();
    // The old frozen kind must be cleared before this call, because anchor() feeds frozenAnchor_
    // into its own choice. When the drag ends the value stays empty and the anchor is chosen
    // afresh.
    if (controller_.drag().markerDragging().value()) frozenAnchor_ = anchor();
    refreshAnchorScreenPosition();
    rebuild();
  }));
  const auto skyChanged = [this] {
    // The two refreshes come before the rebuild: they drop the old place's horizon and the old
    // day's moon events, so the new day is not drawn with them while the lookups run.
    refreshTerrainHorizon();
    refreshDomeMoonEvents();
    computeOffscreenRays();
    rebuild();
  };
  listeners_.push_back(context.sunEventTimeline().addListener(skyChanged));
  // The port is read here without a filled() check, so it has to be filled before an overlay is
  // constructed. A change of selection alters the set of rays, hence the new trace besides the
  // rebuild.
  for (platform::Listenable* selection : homeMapSkySelectionPort.get().selectionChanges) {
    listeners_.push_back(selection->addListener([this] {
      computeOffscreenRays();
      rebuild();
    }));
  }
  listeners_.push_back(context.skyBodyPositions().addListener(skyChanged));
  const auto switchChanged = [this] {
    if (anythingShown()) {
      refreshAnchorScreenPosition();
    } else {
      // rebuild() leaves the published lines alone when nothing is shown, so the web page's dome
      // has to be taken down here.
      ephemerisLinesNotifier().setValue(std::nullopt);
    }
    rebuild();
  };
  for (auto* flag : {&flags.sun, &flags.moon, &flags.milkyWay, &flags.rainbow, &flags.moonbow, &flags.sunMoonPaths,
                     &flags.elevationCircles, &flags.sunSweep, &flags.moonSweep, &flags.dayNight}) {
    listeners_.push_back(flag->addListener(switchChanged));
  }
  // Subscribed once, at construction: the port must already be filled by then, and a null
  // listenable is accepted as having no changes to report.
  listeners_.push_back(flags.homeSkyOverlaysSwitch.addListener(switchChanged));
  // New sweeps arrive a year at a time, after the switches that asked for them.
  if (homeMapSweepArcsPort.filled() && homeMapSweepArcsPort.get().changes) {
    if (platform::Listenable* sweeps = homeMapSweepArcsPort.get().changes()) {
      listeners_.push_back(sweeps->addListener(switchChanged));
    }
  }
  listeners_.push_back(flags.riseSetIndicator.addListener(switchChanged));
  // Palette colours are read at paint time: a new palette only repaints.
  listeners_.push_back(common::paletteRevision().addListener([this] {
    // The colours are not part of the scene, so rebuild() can find the new painter equal to the
    // old one and skip the layer. The explicit update makes the existing layer paint again.
    if (stack_) stack_->update();
    rebuild();
  }));

  // There is no direct rebuild here. The first build comes from an answer to one of these
  // requests, from a listener, or from a caller of rebuild().
  refreshTerrainHorizon();
  refreshDomeMoonEvents();
  refreshAnchorScreenPosition();
}

// Detached coroutines can outlast the overlay. Each holds its own copy of the alive_ pointer, so
// the flag can still be read after this object is gone; it is lowered before anything else is torn
// down.
EphemerisDomeOverlay::~EphemerisDomeOverlay() {
  *alive_ = false;
  // The callbacks capture `this`, so they are removed before the notifier below changes value.
  for (auto& listener : listeners_) listener.remove();
  retryTimer_.stop();
  if (stack_) stack_->removeLayer(kLayer);
  ephemerisLinesNotifier().setValue(std::nullopt);
}

// The map's own reading goes first, when it supplies one; otherwise the controller's last known
// camera orientation serves. tilt() follows the same rule.
double EphemerisDomeOverlay::bearing() const {
  return map_.bearing ? map_.bearing() : controller_.camera().cameraOrientation().value().bearing;
}
double EphemerisDomeOverlay::tilt() const {
  return map_.tilt ? map_.tilt() : controller_.camera().cameraOrientation().value().tilt;
}

// Collects the state the choice depends on and leaves the rule itself to chooseDomeAnchor. The
// result is worked out on each call and not cached, so callers within one step should reuse it, as
// rebuild() does.
DomeAnchorKind EphemerisDomeOverlay::anchor() const {
  const auto& camera = map::homeMapCameraState();
  DomeAnchorInputs inputs;
  inputs.planningPlace = common::PlanningContext::instance().place().value();
  inputs.cameraPin = camera.cameraPinPoint.value();
  inputs.scenePin = camera.scenePinPoint.value();
  if (const auto selected = camera.selectedPinKind.value()) {
    // With no pin selected, selectedPin stays unset; a selected kind other than the camera counts
    // as the scene.
    inputs.selectedPin = *selected == common::HomeMapPinKind::camera ? DomeAnchorKind::camera : DomeAnchorKind::scene;
  }
  inputs.transitViewOpen = rocketLaunchViewOpen().value() || stationPassViewOpen().value();
  inputs.markerDragActive = controller_.drag().markerDragging().value();
  inputs.frozenAnchor = frozenAnchor_;
  return chooseDomeAnchor(inputs);
}

// None for the map centre as well as for a pin that is not set. runAnchorRefresh and runRays take
// that as a sign that there is no pin to project.
std::optional<common::GeoPoint> EphemerisDomeOverlay::anchorPoint(DomeAnchorKind kind) const {
  const auto& camera = map::homeMapCameraState();
  if (kind == DomeAnchorKind::camera) return camera.cameraPinPoint.value();
  if (kind == DomeAnchorKind::scene) return camera.scenePinPoint.value();
  return std::nullopt;
}

// Tries the sources from freshest to oldest: the view's middle for the centre anchor, the finger
// or pointer position while this very pin is dragged, the map's synchronous projection, and last
// the engine's most recent asynchronous answer. None if all of them fail, and rebuild() then
// removes the layer.
std::optional<QPointF> EphemerisDomeOverlay::domeCentre(DomeAnchorKind kind, QSizeF size) const {
  if (kind == DomeAnchorKind::center) return QPointF(size.width() / 2, size.height() / 2);
  if (const auto& drag = controller_.drag().pinDrag().value(); drag && drag->pinId == pinIdOf(kind) && map_.view) {
    return QPointF(map_.view->mapFromGlobal(QPointF(drag->screenPoint.x, drag->screenPoint.y)));
  }
  if (const auto point = anchorPoint(kind); point && map_.screenOf) {
    if (const auto projected = map_.screenOf(*point)) return projected;
  }
  return anchorScreenPosition_;
}

// Decides whether a dome exists at all. The overlays switch gates just the Sun and Moon flags
// here; the other flags count by themselves. The day and night shade is not among them, so it
// appears only along with something that is.
bool EphemerisDomeOverlay::anythingShown() const {
  const auto& flags = homeMapLayerFlags();
  const bool shown = flags.homeSkyOverlaysSwitch.value();
  return (shown && (flags.sun.value() || flags.moon.value())) || flags.milkyWay.value() || flags.rainbow.value() ||
         flags.moonbow.value() || flags.sunMoonPaths.value() || !sweepArcItems().empty();
}

std::vector<SweepArcItem> EphemerisDomeOverlay::sweepArcItems() const {
  if (!homeMapSweepArcsPort.filled() || !homeMapSweepArcsPort.get().sweepArcItems) return {};
  // The labels take the view's formats; a map view not yet placed under the
  // application's messages draws its arcs on the rebuild after it is.
  if (common::LocalizationScope::nearest(map_.view) == nullptr) return {};
  return homeMapSweepArcsPort.get().sweepArcItems(common::formatContextOf(map_.view));
}

std::vector<common::DayEvent> EphemerisDomeOverlay::moonEventList() const {
  std::vector<common::DayEvent> events;
  // Once a pair is held, it is final even where a member is none: a day without a moonrise then
  // gets no moonrise ray, and the timeline is not asked for one.
  if (moonEvents_) {
    if (moonEvents_->moonrise) events.push_back(*moonEvents_->moonrise);
    if (moonEvents_->moonset) events.push_back(*moonEvents_->moonset);
    return events;
  }
  const auto& timeline = common::PlanningContext::instance().sunEventTimeline();
  for (const auto* event : {&timeline.moonrise(), &timeline.moonset()}) {
    if (!event->isEmpty()) events.push_back(*event);
  }
  return events;
}

DomeItems EphemerisDomeOverlay::gatherItems() const {
  auto& context = common::PlanningContext::instance();
  const auto& positions = context.skyBodyPositions();
  const auto& timeline = context.sunEventTimeline();
  const QWidget* view = map_.view;
  const auto observer = currentSkyObserver();
  const common::MessageLookup message = [view](std::string_view key) {
    return common::cardsText(view, key, QString::fromUtf8(key.data(), qsizetype(key.size()))).toStdString();
  };
  DomeItems items;
  items.riseSetRays = buildEventRays(message, timeline, moonEventList());
  // The strength depends on the flag and the Sun's altitude. At zero the night events are skipped,
  // so no Milky Way directions reach the rays or the published lines.
  items.milkyWayStrength = nightShadeAlpha(homeMapLayerFlags().milkyWay.value(), positions.numbers().sunAltitude);
  if (items.milkyWayStrength > 0) {
    for (const auto& event : timeline.nightEvents()) {
      if (common::isMilkyWayEvent(event.type)) items.milkyWayEvents.emplace_back(event.azimuth, event.altitude);
    }
  }
  items.bodies = buildBodyMarkers(positions);
  items.radiants = buildRadiantMarkers(observer);
  items.comets = buildCometMarkers(observer);
  items.planets = buildPlanetMarkers(observer);
  const auto& selection = homeMapSkySelectionPort.get();
  if (selection.deepSkyMarkers) items.deepSky = selection.deepSkyMarkers();
  if (selection.starMarkers) items.stars = selection.starMarkers();
  const auto& flags = homeMapLayerFlags();
  const bool bodiesShown = flags.homeSkyOverlaysSwitch.value();
  // The profile may still be empty while its lookup runs; no horizon points result then, and
  // runTerrainHorizon rebuilds when the values arrive.
  items.horizonPoints = horizonRiseSetPoints(timeline.daySamples(), horizon_, bodiesShown && flags.sun.value(),
                                             bodiesShown && flags.moon.value());
  return items;
}

void EphemerisDomeOverlay::refreshTerrainHorizon() {
  const auto& timeline = common::PlanningContext::instance().sunEventTimeline();
  // About 100 m: the horizon of a place so near is the same.
  const auto rounded = [](double degrees) { return std::round(degrees * 1000) / 1000; };
  const std::pair<double, double> place{rounded(timeline.latitude()), rounded(timeline.longitude())};
  // horizonPlace_ starts empty and an empty optional equals no pair, so the first call goes on to
  // a lookup.
  if (horizonPlace_ == place) return;
  horizonPlace_ = place;
  // The old profile belongs to another place; without one, no horizon points are drawn until the
  // new one arrives.
  horizon_.clear();
  platform::runDetached(runTerrainHorizon(timeline.latitude(), timeline.longitude()));
}

QCoro::Task<> EphemerisDomeOverlay::runTerrainHorizon(double latitude, double longitude) {
  const int generation = ++horizonGeneration_;
  const auto alive = alive_;
  std::vector<double> horizon = co_await common::lookUpTerrainHorizonProfile(latitude, longitude);
  // The flag is tested through the local copy first, because the generation is a member and must
  // not be read once the overlay is gone. A newer lookup makes this answer stale.
  if (!*alive || generation != horizonGeneration_) co_return;
  horizon_ = std::move(horizon);
  rebuild();
}

// Flattens the items to what runRays needs. Rise and set rays run one way from the pin; sky
// objects are also traced in the opposite direction. The id is the key under which the ends are
// later handed to the painter.
std::vector<EphemerisDomeOverlay::Ray> EphemerisDomeOverlay::rayTargets(const DomeItems& items) const {
  std::vector<Ray> rays;
  for (const auto& ray : items.riseSetRays) rays.push_back({ray.id, ray.azimuth, false});
  for (const auto* list : {&items.bodies, &items.radiants, &items.comets, &items.planets, &items.deepSky,
                           &items.stars}) {
    for (const auto& marker : *list) rays.push_back({marker.id, marker.azimuth, true});
  }
  return rays;
}

void EphemerisDomeOverlay::publishLines(const DomeItems& items, DomeAnchorKind kind) {
  auto& lines = ephemerisLinesNotifier();
  // With another engine live the page's dome is withdrawn, and the notifier is touched only if it
  // still held one, so repeated rebuilds do not notify again.
  if (!controller_.camera().webMapViewActive().value()) {
    if (lines.value()) lines.setValue(std::nullopt);
    return;
  }
  EphemerisLinesState state;
  state.anchor = domeAnchorText(kind);
  state.lines = buildEphemerisLines(items, bearing(), tilt(),
                                    homeMapLayerFlags().riseSetIndicator.value() == HomeMapRiseSetIndicator::linesOnly,
                                    linePalette());
  // The camera pin takes no bottom inset, here and in rebuild(), so that the page and the painter
  // agree on placement. The lift below is zero at the map centre, where no pin stands.
  state.bottomInset = kind == DomeAnchorKind::camera ? 0 : controller_.obstructions().bottomInset().value();
  state.pinLift = kind == DomeAnchorKind::center ? 0 : 16;
  // The page hears of a new dome only when a line or a placement changed.
  if (lines.value() && ephemerisLinesChangeKey(*lines.value()) == ephemerisLinesChangeKey(state)) return;
  lines.setValue(std::move(state));
}

// Resets the painter too, so the next build cannot compare itself with a scene that is no longer
// on the stack. The published lines and the last radius are left as they are.
void EphemerisDomeOverlay::clearLayer() {
  painter_.reset();
  centre_.reset();
  if (stack_) stack_->removeLayer(kLayer);
}

// Returns null while the paths are off or the day has no samples. Otherwise the segments are
// brought up to date in skyState_, and a new record is made only if one of them changed.
std::shared_ptr<const SunMoonPaths> EphemerisDomeOverlay::sunMoonPaths() {
  auto& timeline = common::PlanningContext::instance().sunEventTimeline();
  if (!homeMapLayerFlags().sunMoonPaths.value() || timeline.daySamples().empty()) {
    paths_.reset();
    return nullptr;
  }
  // The window needs both events. On a day with only a moonrise or only a moonset it stays unset
  // rather than half filled.
  skyState_.moonWindow.reset();
  if (moonEvents_ && moonEvents_->moonrise && moonEvents_->moonset) {
    skyState_.moonWindow = std::pair{*moonEvents_->moonrise, *moonEvents_->moonset};
  }
  // Copied before the two calls below, which may change the key and the generation in skyState_;
  // comparing before with after shows whether either path was computed anew.
  const std::string moonKey = skyState_.moonPathKey;
  const auto sunGeneration = skyState_.sunDayPathGeneration;
  moonPathSegments(skyState_, timeline);
  sunPathSegments(skyState_, timeline);
  // The same record while neither path changed, so that the repaint rule sees the same object.
  if (paths_ && moonKey == skyState_.moonPathKey && sunGeneration == skyState_.sunDayPathGeneration) return paths_;
  auto paths = std::make_shared<SunMoonPaths>();
  for (int hour = 0; hour < 24; ++hour) paths->hourLabels.push_back(std::to_string(hour));
  paths->sunSegments = skyState_.sunPathSegments;
  paths->moonSegments = skyState_.moonPathSegments;
  paths_ = std::move(paths);
  return paths_;
}

// Runs in a fixed order: gather, publish, then paint. Publishing comes before the size and centre
// checks, so the web page gets its lines even while this view has no size or the pin no screen
// point.
void EphemerisDomeOverlay::rebuild() {
  const QSizeF size = map_.view ? QSizeF(map_.view->size()) : QSizeF();
  const DomeAnchorKind kind = anchor();
  // A build that stops here leaves the published lines as they were.
  if (!anythingShown()) return clearLayer();
  // A selected aircraft needs a camera pin for the dome; without one the painted layer goes.
  if (selectedAircraftId().value() && !map::homeMapCameraState().cameraPinPoint.value()) return clearLayer();

  const DomeItems items = gatherItems();
  publishLines(items, kind);
  if (size.isEmpty()) return clearLayer();
  const auto centre = domeCentre(kind, size);
  if (!centre) return clearLayer();
  centre_ = centre;
  radius_ = domeRadius(size.width(), size.height());

  const QWidget* view = map_.view;
  const auto& flags = homeMapLayerFlags();
  const auto& positions = common::PlanningContext::instance().skyBodyPositions();
  PinSkyScene scene;
  scene.linesOnly = flags.riseSetIndicator.value() == HomeMapRiseSetIndicator::linesOnly;
  // The Google web map's page draws the lines it is sent; the dome adds only the tags.
  scene.labelsOnly = controller_.camera().webMapViewActive().value();
  // One device pixel in logical units: 0.5 at a pixel ratio of 2. The lower bound of 1 keeps the
  // line from growing wider than one logical pixel.
  scene.hairline = 1 / std::max(1.0, view ? view->devicePixelRatioF() : 1.0);
  scene.centre = plane(*centre);
  scene.mapBearing = bearing();
  scene.mapTilt = tilt();
  scene.radius = radius_;
  scene.directionRays = items.riseSetRays;
  scene.sectors = sweepArcItems();
  scene.horizonPoints = items.horizonPoints;
  scene.bandAlpha = items.milkyWayStrength;
  scene.bandSamples = positions.bandCoarse();
  scene.bandAnchors = milkyWayBandAnchors(scene.bandAlpha, scene.bandSamples);
  scene.paths = sunMoonPaths();
  const auto& numbers = positions.numbers();
  // The same function as for the Milky Way strength, but driven by the day and night flag, so the
  // shade and the band can be on independently.
  scene.nightShade = nightShadeAlpha(flags.dayNight.value(), numbers.sunAltitude);
  scene.coreArc =
      milkyWayCoreArc(items.milkyWayStrength, common::PlanningContext::instance().sunEventTimeline().coreSamples());
  const bool bodiesShown = flags.homeSkyOverlaysSwitch.value();
  scene.shadowMarkers = shadowDirectionMarkers({bodiesShown && flags.sun.value(), bodiesShown && flags.moon.value(),
                                                numbers.sunAltitude, numbers.sunAzimuth, numbers.moonAltitude,
                                                numbers.moonAzimuth, positions.moonIllumination()});
  // A bow stands around the point opposite its light, while the light is up
  // and low enough for the bow's top (42°) to clear the horizon.
  const auto addBow = [&](bool on, double altitude, double azimuth, bool moonbow) {
    // The Sun at altitude 10° and azimuth 250° gives fmod(430, 360) = 70, so the bow's centre is
    // at azimuth 70°, 10° below the horizon, and its top at 42 − 10 = 32°.
    if (on && altitude > 0 && altitude < 42) scene.bows.push_back({std::fmod(azimuth + 180, 360), -altitude, moonbow});
  };
  addBow(flags.rainbow.value(), numbers.sunAltitude, numbers.sunAzimuth, false);
  // A moonbow also needs the Sun below the horizon.
  addBow(flags.moonbow.value() && numbers.sunAltitude < 0, numbers.moonAltitude, numbers.moonAzimuth, true);
  scene.bodyMarkers = items.bodies;
  scene.radiantMarkers = items.radiants;
  scene.cometMarkers = items.comets;
  scene.planetMarkers = items.planets;
  scene.deepSkyMarkers = items.deepSky;
  scene.starMarkers = items.stars;
  scene.bottomInset = kind == DomeAnchorKind::camera ? 0 : controller_.obstructions().bottomInset().value();
  scene.textScaler = view ? common::textScaleOf(view) : 1.0;
  // Empty unless the camera pin's rays were traced, so in the usual case the painter gets no
  // off-screen ends.
  for (const auto& [id, ends] : rayEnds_) scene.offscreenAnchors[id] = {ends.end, ends.reverseEnd};

  // Without a stack the centre, radius and published lines are still up to date; just the painter
  // is not made.
  if (!stack_) return;
  auto next = std::make_shared<const PinSkyOverlayPainter>(std::move(scene));
  // An equal scene keeps the old painter and avoids a repaint. The hasLayer test matters because a
  // layer missing from the stack must be set again even if its scene did not change.
  if (painter_ && stack_->hasLayer(kLayer) && !next->shouldRepaint(*painter_)) return;
  painter_ = next;
  // The callback shares ownership of the painter, so it can still paint after painter_ has moved
  // on to a newer one.
  stack_->setLayer(kLayer, kDomeZ, [painter = next](QPainter& canvas, QSizeF size) { painter->paint(canvas, size); });
}

void EphemerisDomeOverlay::refreshAnchorScreenPosition() { platform::runDetached(runAnchorRefresh()); }

// Lets one engine request run at a time. Calls that come meanwhile just set a flag, and however
// many they were, a single further request follows the answer.
QCoro::Task<> EphemerisDomeOverlay::runAnchorRefresh() {
  retryTimer_.stop();
  const auto point = anchorPoint(anchor());
  if (!point) {
    // Remembers whether there was anything to drop, so that a refresh without a pin does not
    // rebuild each time.
    const bool held = anchorScreenPosition_ || !rayEnds_.empty();
    anchorScreenPosition_.reset();
    rayEnds_.clear();
    if (held) rebuild();
    co_return;
  }
  if (anchorRefreshBusy_) {
    anchorRefreshPending_ = true;
    co_return;
  }
  anchorRefreshPending_ = false;
  anchorRefreshBusy_ = true;
  const int generation = ++anchorGeneration_;
  const auto alive = alive_;
  const auto answer = co_await controller_.camera().screenPointForLatLng(*point);
  if (!*alive) co_return;
  anchorRefreshBusy_ = false;
  if (generation != anchorGeneration_) co_return;
  const std::optional<QPointF> screen = answer ? std::optional(fromGlobal(map_.view, *answer)) : std::nullopt;
  // Without an answer the last known point is kept, so the dome does not vanish while the engine
  // is being asked again.
  if (screen && screen != anchorScreenPosition_) {
    anchorScreenPosition_ = screen;
    rebuild();
  }
  // Runs even when the pin did not move on screen, since the rays also depend on bearing, tilt and
  // view size. With no new point, runRays falls back on the stored one.
  computeOffscreenRays(screen);
  if (!answer) {
    // No engine view yet: ask again until one answers.
    retryTimer_.start();
  } else if (anchorRefreshPending_) {
    refreshAnchorScreenPosition();
  }
}

void EphemerisDomeOverlay::computeOffscreenRays(std::optional<QPointF> pinScreen) {
  platform::runDetached(runRays(pinScreen));
}

// Traces rays one after another, awaiting the engine for each. Results gather in a local map that
// replaces rayEnds_ at the end, so a build in between sees the previous set and not a partial one.
QCoro::Task<> EphemerisDomeOverlay::runRays(std::optional<QPointF> pinScreen) {
  // Raised even if the call then finds nothing to trace, so that an older trace still under way
  // stops and cannot bring its ends back.
  const int generation = ++rayGeneration_;
  const auto alive = alive_;
  const DomeAnchorKind kind = anchor();
  const auto point = anchorPoint(kind);
  const auto screen = pinScreen ? pinScreen : anchorScreenPosition_;
  const QSizeF size = map_.view ? QSizeF(map_.view->size()) : QSizeF();
  // Rays are traced for the camera pin alone, and only once its screen point and the view's size
  // are known. Otherwise old ends are dropped, with a rebuild if there were any.
  if (kind != DomeAnchorKind::camera || !point || !screen || size.isEmpty() ||
      !domeRaysWanted(plane(*screen), size.width(), size.height(), tilt())) {
    if (!rayEnds_.empty()) {
      rayEnds_.clear();
      rebuild();
    }
    co_return;
  }
  const double mapBearing = bearing();
  const PlanePoint pin = plane(*screen);
  std::map<std::string, EphemerisRayEnds> next;
  // This coroutine captures locals of runRays by reference, so each call has to be awaited before
  // runRays returns.
  const auto endAlong = [&](double azimuth) -> QCoro::Task<std::optional<PlanePoint>> {
    const auto far = co_await controller_.camera().screenPointForLatLng(common::destinationPoint(*point, kRayDistanceM, azimuth));
    if (!far) co_return std::nullopt;
    co_return offscreenRayEnd(pin, plane(fromGlobal(map_.view, *far)), azimuth, mapBearing);
  };
  for (const Ray& ray : rayTargets(gatherItems())) {
    const auto end = co_await endAlong(ray.azimuth);
    if (!*alive || generation != rayGeneration_) co_return;
    // A ray whose far point the engine cannot project is left out of the map; the others are still
    // traced.
    if (!end) continue;
    EphemerisRayEnds ends{*end};
    if (ray.reverse) {
      // The opposite direction, wrapped to below 360: 300° gives 480 and so 120°. If the engine
      // has no point there, reverseEnd stays none and the forward end is kept.
      ends.reverseEnd = co_await endAlong(std::fmod(ray.azimuth + 180, 360));
      if (!*alive || generation != rayGeneration_) co_return;
    }
    next[ray.id] = ends;
  }
  rayEnds_ = std::move(next);
  rebuild();
}

// Works in two stages: the timeline's own events are shown at once if they belong to the right
// day, then runMoonEvents replaces them with events computed for that day and place.
void EphemerisDomeOverlay::refreshDomeMoonEvents() {
  const auto& timeline = common::PlanningContext::instance().sunEventTimeline();
  const auto& date = timeline.date();
  char place[96];
  std::snprintf(place, sizeof place, "%04lld-%02d-%02d|%.6f|%.6f", static_cast<long long>(date.year()), date.month(),
                date.day(), timeline.latitude(), timeline.longitude());
  std::string key = place;
  // The events are part of the key, with 0 standing for an empty one, so a timeline recomputed for
  // the same date and place still starts a new computation if its moonrise or moonset changed.
  for (const auto* event : {&timeline.moonrise(), &timeline.moonset()}) {
    key += "|" + std::string(common::eventTypeName(event->type)) + ":" +
           std::to_string(event->isEmpty() ? 0 : event->time.millisecondsSinceEpoch());
  }
  // Returning here also protects the computed pair: going on would put the timeline's provisional
  // events back in its place.
  if (key == moonEventsKey_) return;
  moonEventsKey_ = key;
  // Until the timeline's day is recomputed its events may still be the
  // previous day's: only those of its date are shown meanwhile.
  const auto onDate = [&date](const common::DayEvent& event) {
    return event.time.year() == date.year() && event.time.month() == date.month() && event.time.day() == date.day();
  };
  MoonRiseSetPair fromTimeline;
  // The type is tested first, so a slot holding something other than a moonrise is not taken for
  // one, whatever its date.
  if (timeline.moonrise().type == common::EventType::Moonrise && onDate(timeline.moonrise())) {
    fromTimeline.moonrise = timeline.moonrise();
  }
  if (timeline.moonset().type == common::EventType::Moonset && onDate(timeline.moonset())) {
    fromTimeline.moonset = timeline.moonset();
  }
  moonEvents_ = fromTimeline;
  platform::runDetached(runMoonEvents(std::move(key)));
}

QCoro::Task<> EphemerisDomeOverlay::runMoonEvents(std::string key) {
  const int generation = ++moonEventsGeneration_;
  const auto alive = alive_;
  const auto& timeline = common::PlanningContext::instance().sunEventTimeline();
  // Everything the worker needs is copied out before the await. The timeline belongs to the UI
  // thread and may move to another day while the search runs.
  const common::DisplayDay day(timeline.date());
  const int year = int(timeline.date().year());
  const int month = timeline.date().month();
  const int dayOfMonth = timeline.date().day();
  const double latitude = timeline.latitude();
  const double longitude = timeline.longitude();
  const double offset = day.utcOffsetHours();
  const auto fractions = co_await platform::runInBackground([=] {
    return std::pair{astro::sky::moonRiseSetDayFraction(year, month, dayOfMonth, true, latitude, longitude, offset),
                     astro::sky::moonRiseSetDayFraction(year, month, dayOfMonth, false, latitude, longitude, offset)};
  });
  // The key is compared as well as the generation, so a result is stored only if the day, place
  // and timeline events it was started for are still the current ones.
  if (!*alive || generation != moonEventsGeneration_ || key != moonEventsKey_) co_return;
  const auto eventAt = [&](double fraction, common::EventType type) -> std::optional<common::DayEvent> {
    // Written as a negated comparison so that NaN is refused along with negative fractions; both
    // mean no event. A fraction of 0 is valid and is the start of the day.
    if (!(fraction >= 0)) return std::nullopt;
    const base::DateTime time = day.at(fraction);
    return common::DayEvent{type, time, 0,
                            astro::moonAzimuthAtDateTime(common::displayWallClockToEngine(time), latitude, longitude)};
  };
  moonEvents_ = MoonRiseSetPair{eventAt(fractions.first, common::EventType::Moonrise),
                                eventAt(fractions.second, common::EventType::Moonset)};
  // Changed moon events mean changed rise and set rays, so their off-screen ends are traced again
  // as well.
  computeOffscreenRays();
  rebuild();
}

}  // namespace orvane::map
