/*
 * Draws the selected launch's transit map on the home map, with contour and NOTAM labels and a
 * marker for the rocket at the planning time. The selection notifier is the hub: terrain
 * refinement, a new trajectory source and the live check write their result into it, and its
 * listener redraws. Contours and terrain arrive later and are dropped from the display if the
 * selection has moved on. Label and rocket images are rendered in microtasks and cached; until
 * then their markers are left out. startRocketTransitLayer() connects the listeners, and follow()
 * must supply a map snapshot before the rocket marker or the live check can work.
 */
#include "aerospace/rockets/rocket_transit_layer.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "aerospace/rockets/core/rocket_contour_labels.h"
#include "aerospace/rockets/core/rocket_live_state.h"
#include "aerospace/rockets/core/rocket_track_tap.h"
#include "aerospace/rockets/core/rocket_transit_shapes.h"
#include "aerospace/rockets/ports.h"
#include "base/date_time.h"
#include "common/context/now_tick_counter.h"
#include "common/context/planning_context.h"
#include "common/settings/display_settings.h"
#include "common/settings/theme_state.h"
#include "map/overlays/core/rocket_transit_geometry.h"
#include "map/overlays/core/track_corridor_shapes.h"
#include "map/overlays/launch_pad_elevations.h"
#include "map/overlays/rocket_fifteen_degree_ring.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/map_popup_overlay.h"
#include "map/state/rocket_launch_view.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"

namespace orvane::aerospace {
namespace {

// Half the side of the terrain box around the pad: a pad at latitude 28.5 loads 27.3 to 29.7.
constexpr double kTerrainMarginDeg = 1.2;

// Falls back to 3 without a screen, so images are rendered too sharp rather than blurred.
double devicePixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 3.0;
}

RocketTransitColours paletteColours() {
  const common::ThemePalette& palette = common::currentPalette();
  return {.statusGood = palette.statusGood.value,
          .sun = palette.sun.value,
          .moon = palette.moon.value,
          .rocketSunlit = palette.rocketSunlit.value};
}

// The pad comes first, so the list is not empty even for a map without cells or transits. A cell's
// outer ring is enough, as it encloses the rest.
std::vector<common::GeoPoint> cameraFitPoints(const RocketTransitMap& map, const std::vector<PlumeCellRegion>& cells) {
  std::vector<common::GeoPoint> points{{map.padLat, map.padLng}};
  for (const PlumeCellRegion& cell : cells) {
    for (const auto& [latitude, longitude] : cell.outer) points.push_back({latitude, longitude});
  }
  for (const auto* transits : {&map.sunTransit, &map.moonTransit}) {
    for (const auto& p : *transits) points.push_back({p[0], p[1]});
  }
  return points;
}

// The source is part of the key, as in "abc:auto", because the same launch can have an empty map
// from one source and a full one from another.
std::string launchMapKey(const std::string& launchId) { return launchId + ":" + rocketTrajectorySource().value(); }

// Not a coroutine, so that the map and the work live only in the background job.
QCoro::Task<std::vector<PlumeContour>> contoursInBackground(RocketTransitMap map, RocketTransitLayer::ContourWork work) {
  return platform::runInBackground([map = std::move(map), work = std::move(work)] { return work(map); });
}

bool hasPad(const RocketLaunch& launch) { return launch.padLatitude && launch.padLongitude; }

}  // namespace

RocketTransitLayer& RocketTransitLayer::instance() {
  // Not deleted, so the `this` held by listeners, tap handlers and microtasks stays valid until
  // the process ends.
  static auto* layer = new RocketTransitLayer();
  return *layer;
}

void RocketTransitLayer::startRocketTransitLayer() {
  if (started_) return;
  started_ = true;
  listeners_.push_back(selectedRocketLaunch().addListener([this] { refreshRocketTransit(); }));
  listeners_.push_back(map::rocketLaunchViewOpen().addListener([] {
    if (const auto& step = rocketTransitLayerPort.get().setTimeScaleStep) step(map::rocketLaunchViewOpen().value() ? 2 : 0);
  }));
  listeners_.push_back(rocketTrajectorySource().addListener([this] { platform::runDetached(changeTrajectorySource()); }));
  listeners_.push_back(common::paletteRevision().addListener([this] {
    // Label images carry palette colours and must be rendered again. Rocket icons are drawn white
    // and can stay.
    labelImages_.clear();
    if (const auto& selection = selectedRocketLaunch().value()) drawRocketTransitMap(*selection);
  }));
  listeners_.push_back(common::PlanningContext::instance().skyBodyPositions().addListener([this] { onSkyOrClock(true); }));
  listeners_.push_back(common::nowTickCounter().addListener([this] { onSkyOrClock(false); }));
  // Draws a launch that was selected before the listeners were in place.
  refreshRocketTransit();
}

void RocketTransitLayer::follow(const map::MapLayerContext& context) {
  // The first snapshot counts as a move. Later ones that change just the camera are stored for
  // offerTrackTap() but do not place the marker again.
  const bool moved = !context_ || context_->planningTime.millisecondsSinceEpoch() !=
                                      context.planningTime.millisecondsSinceEpoch();
  context_ = context;
  if (!moved) return;
  if (const auto& selection = selectedRocketLaunch().value()) placeCurrentRocketMarker(selection->launch);
}

std::optional<std::int64_t> RocketTransitLayer::planningMs() const {
  if (!context_) return std::nullopt;
  return context_->planningTime.millisecondsSinceEpoch();
}

void RocketTransitLayer::onSkyOrClock(bool skyPositions) {
  // The tick moves a planning time that follows the clock; the sky positions
  // move with a pinned one. The map hands no snapshot on the tick (its clock
  // ticks nowhere), so the snapshot's moment moves here with the clock.
  const bool pinned = common::PlanningContext::instance().clock().isPinned();
  if (!pinned && !skyPositions && context_) context_->planningTime = common::PlanningContext::instance().currentPlanningTime();
  // The check runs on one of the two signals: on sky positions when the time is pinned, on the
  // tick when it follows the clock. The other two combinations would only repeat it.
  if (liveEnabled_ && skyPositions == pinned) platform::runDetached(runLiveRocketCheck(false));
  if (const auto& selection = selectedRocketLaunch().value()) placeCurrentRocketMarker(selection->launch);
}

void RocketTransitLayer::refreshRocketTransit() {
  const std::optional<SelectedRocketLaunch>& selection = selectedRocketLaunch().value();
  // The sheet belongs to one launch, so it closes when the selection is cleared or moves to
  // another. A new map for the same launch leaves it open.
  if (sheetOpen_ && (!selection || selection->launch.id != sheetLaunchId_)) {
    if (const auto& close = rocketTransitLayerPort.get().closeStatusSheet) close();
  }
  if (!selection) {
    clearRocketTransit();
    return;
  }
  // Works on a copy, because the notifier's value can be replaced while the steps below run.
  const SelectedRocketLaunch current = *selection;
  drawRocketTransitMap(current);
  placeCurrentRocketMarker(current.launch);
  platform::runDetached(refineRocketMapWithTerrain(current.launch));
}

// Remembers the cells of one map, compared by its full content, so redraws for labels, palette or
// contours do not compute them again. The reference holds until a call with a different map or a
// reset.
const std::vector<PlumeCellRegion>& RocketTransitLayer::cellsOf(const RocketTransitMap& map) {
  if (!lastCells_ || lastCells_->first != map) lastCells_.emplace(map, computePlumeCellRegions(map));
  return lastCells_->second;
}

// Tries the cache, then the contours that come at once. None means they still have to be computed,
// while an empty list is a final answer. A cached entry counts only for an equal map, since
// terrain or a new source changes the map under the same launch id.
std::optional<std::vector<PlumeContour>> RocketTransitLayer::contoursOf(const SelectedRocketLaunch& selection) {
  const std::string& id = selection.launch.id;
  if (const auto it = contourCache_.find(id); it != contourCache_.end() && it->second.map == selection.map) {
    return it->second.contours;
  }
  if (sources_.cachedContours) {
    if (auto contours = sources_.cachedContours(selection.map)) {
      contourCache_[id] = {selection.map, *contours};
      return contours;
    }
  }
  // A map without an ascent track gets no contours, and so no background work.
  if (selection.map.track.empty()) return std::vector<PlumeContour>{};
  return std::nullopt;
}

void RocketTransitLayer::requestContours(const SelectedRocketLaunch& selection) {
  const auto& compute = sources_.computeContours;
  const std::pair<std::string, RocketTransitMap> request{selection.launch.id, selection.map};
  if (!compute || std::find(contourRequests_.begin(), contourRequests_.end(), request) != contourRequests_.end()) return;
  // Noted before the work starts, because a computation that finishes at once removes the entry
  // again from inside the next call.
  contourRequests_.push_back(request);
  platform::runDetached(finishContours(selection.launch.id, selection.map, compute));
}

// Takes its arguments by value, because the selection they come from may change while the work
// runs.
QCoro::Task<> RocketTransitLayer::finishContours(std::string launchId, RocketTransitMap asked, ContourWork work) {
  std::vector<PlumeContour> contours;
  try {
    QCoro::Task<std::vector<PlumeContour>> computing = contoursInBackground(asked, std::move(work));
    contours = co_await std::move(computing);
  } catch (const std::exception& error) {
    platform::logLine(std::string("Rocket altitude contours failed: ") + error.what());
  }
  // A failure is cached as an empty list, so the same map does not start the same failing work at
  // each redraw. The entry must be in place before the redraw below, which would otherwise request
  // the contours again.
  contourCache_[launchId] = {asked, std::move(contours)};
  std::erase(contourRequests_, std::pair<std::string, RocketTransitMap>{launchId, asked});
  const auto& selection = selectedRocketLaunch().value();
  // A result for a launch or map no longer shown stays in the cache and draws nothing.
  if (selection && selection->launch.id == launchId && selection->map == asked) drawRocketTransitMap(*selection);
}

void RocketTransitLayer::drawRocketTransitMap(const SelectedRocketLaunch& selection) {
  const RocketTransitLayerPort& port = rocketTransitLayerPort.get();
  const RocketTransitMap& map = selection.map;
  const std::optional<std::vector<PlumeContour>> known = contoursOf(selection);
  // Contours still being computed are drawn as none; finishContours() draws the map again with
  // them.
  const std::vector<PlumeContour> contours = known.value_or(std::vector<PlumeContour>{});
  std::vector<map::NotamArea> areas;
  if (port.notamAreas) areas = port.notamAreas(selection.launch.id);
  const std::vector<PlumeCellRegion>& cells = cellsOf(map);
  RocketTransitShapes shapes =
      buildRocketTransitShapes(map, cells, contours, areas, paletteColours(), &map::transitCorridorPolygon);
  map::homeMapItems().setOverlayShapes(kRocketTransitOwner, std::move(shapes.polylines), std::move(shapes.polygons));
  // Kept for requestLabel(), which places the labels again once an image is ready without
  // rebuilding the shapes.
  lastContours_ = contours;
  lastNotamAreas_ = areas;
  placeContourLabels(contours);
  placeNotamLabels(areas);
  // The camera moves at the first draw after the layer was cleared. Redraws for terrain, contours
  // or a new palette leave it where the user has put it.
  if (!cameraFitted_) {
    cameraFitted_ = true;
    const RocketCameraFit fit = fitRocketCamera(cameraFitPoints(map, cells));
    map::homeMapCamera().moveCamera({.target = fit.target, .zoom = fit.zoom, .animate = true});
  }
  // Last: a computation that is done by the time it is awaited draws the map
  // again from inside this call, and nothing here may then overwrite its
  // contours with the empty ones drawn above.
  if (!known) requestContours(selection);
}

// Removes the markers of the last pass that this one did not place: with labels 0, 1 and 2 before
// and 0 and 1 now, label 2 goes. An empty `placedNow` removes them all.
void RocketTransitLayer::reconcileLabels(std::set<std::string>& placedBefore, const std::set<std::string>& placedNow) {
  for (const std::string& id : placedBefore) {
    if (!placedNow.contains(id)) map::homeMapItems().removeMarker(id);
  }
  placedBefore = placedNow;
}

void RocketTransitLayer::placeContourLabels(const std::vector<PlumeContour>& contours) {
  std::set<std::string> placed;
  for (const RocketContourLabel& label : aerospace::placeContourLabels(contours)) {
    // Rounded to whole degrees, so 9.6 reads "10°", and contours with the same rounded level share
    // one image.
    const QString text = QString::number(std::lround(contours[label.contour].level)) + QStringLiteral("°");
    const auto image = labelImages_.find(text);
    // The label is left out of `placed`, so an older marker under its id goes too; requestLabel()
    // runs this pass again when the image is ready.
    if (image == labelImages_.end()) {
      requestLabel(text);
      continue;
    }
    const std::string id = kRocketAltitudeLabelPrefix + std::to_string(label.contour);
    map::homeMapItems().putMarker({.id = id,
                                             .position = label.position,
                                             .bitmap = image->second.png.toStdString(),
                                             .pixelRatio = image->second.pixelRatio,
                                             .width = image->second.width,
                                             .height = image->second.height,
                                             .anchorX = 0.5,
                                             .anchorY = 0.5,
                                             .drawingOrder = 2});
    placed.insert(id);
  }
  reconcileLabels(altitudeLabelIds_, placed);
}

void RocketTransitLayer::placeNotamLabels(const std::vector<map::NotamArea>& areas) {
  std::set<std::string> placed;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // The prefix selects the red label with a pointer in renderRocketLabel() and also keeps these
    // images apart from contour texts in the cache.
    const QString text = QStringLiteral("pin:") +
                         (areas[i].id.empty() ? QStringLiteral("NOTAM") : QString::fromStdString(areas[i].id));
    const auto image = labelImages_.find(text);
    if (image == labelImages_.end()) {
      requestLabel(text);
      continue;
    }
    const std::string id = kRocketNotamLabelPrefix + std::to_string(i);
    // The tap handler outlives `areas`, so it takes its own copy of the outline.
    const std::vector<common::GeoPoint> points = areas[i].points;
    // Anchored at the bottom centre, where the pointer's tip is, so that the tip marks the area's
    // centre.
    map::homeMapItems().putMarker(
        {.id = id,
         .position = map::areaCentre(areas[i]),
         .bitmap = image->second.png.toStdString(),
         .pixelRatio = image->second.pixelRatio,
         .width = image->second.width,
         .height = image->second.height,
         .anchorX = 0.5,
         .anchorY = 1.0,
         .onTap =
             [points] {
               const RocketCameraFit fit = fitRocketCamera(points, 0.6, 11);
               map::homeMapCamera().moveCamera({.target = fit.target, .zoom = fit.zoom, .animate = true});
             },
         .drawingOrder = 3});
    placed.insert(id);
  }
  reconcileLabels(notamLabelIds_, placed);
}

void RocketTransitLayer::requestLabel(const QString& text) {
  // Several markers may ask for the same text in one pass; one rendering serves them all.
  if (labelRequests_.contains(text)) return;
  labelRequests_.insert(text);
  // Rendered after this pass, so that a redraw never waits for an image.
  platform::scheduleMicrotask([this, text] {
    // Removed before rendering, so a text that fails can be requested again by a later draw. The
    // failure itself starts no new pass and thus no endless retry.
    labelRequests_.erase(text);
    try {
      labelImages_[text] = renderRocketLabel(text, common::currentPalette(), devicePixelRatio());
    } catch (const RocketImageError& error) {
      platform::logLine(error.what());
      return;
    }
    if (selectedRocketLaunch().value()) {
      placeContourLabels(lastContours_);
      placeNotamLabels(lastNotamAreas_);
    }
  });
}

// Works like requestLabel() for one heading bucket: renders once, then places the marker again for
// whichever launch is selected by then.
void RocketTransitLayer::requestIcon(int heading) {
  if (rocketIconRequests_.contains(heading)) return;
  rocketIconRequests_.insert(heading);
  platform::scheduleMicrotask([this, heading] {
    rocketIconRequests_.erase(heading);
    const double ratio = devicePixelRatio();
    try {
      rocketIcons_[heading] = renderRocketIcon(heading, ratio);
      iconPixelRatio_ = ratio;
    } catch (const RocketImageError& error) {
      platform::logLine(error.what());
      return;
    }
    if (const auto& selection = selectedRocketLaunch().value()) placeCurrentRocketMarker(selection->launch);
  });
}

// Takes everything of the launch off the map and forgets its track, so the next selection builds
// its own and fits the camera. Rendered images and computed contours stay cached for reuse.
void RocketTransitLayer::clearRocketTransit() {
  cameraFitted_ = false;
  trackKey_.clear();
  track_.reset();
  map::homeMapItems().removeOverlayShapes(kRocketTransitOwner);
  map::homeMapItems().removeOverlayShapes(map::kRocketFifteenRingOwner);
  map::homeMapItems().removeMarker(kRocketCurrentMarkerId);
  lastContours_.clear();
  lastNotamAreas_.clear();
  reconcileLabels(altitudeLabelIds_, {});
  reconcileLabels(notamLabelIds_, {});
}

// Computes where the rocket is at the planning time and moves its marker and the ring there. It
// runs at every tick, so the track is kept and rebuilt when its key changes. Without a liftoff
// time, a track or a map snapshot there is no state, and both are taken away.
void RocketTransitLayer::placeCurrentRocketMarker(const RocketLaunch& launch) {
  std::optional<RocketLiveState> state;
  const auto& build = sources_.buildRocketAscentTrack;
  if (launch.net && build) {
    const double padElevation = map::launchPadElevationKm(launch.id);
    const std::string key = ascentTrackKey(launch.id, rocketTrajectorySource().value(), padElevation);
    if (key != trackKey_) {
      // Falls back to the pad when no planning place is set.
      const common::GeoPoint place = common::PlanningContext::instance().place().value().value_or(
          common::GeoPoint{launch.padLatitude.value_or(0), launch.padLongitude.value_or(0)});
      track_ = build(launch, place.latitude, place.longitude, padElevation);
      // Set even when no track could be built, so a failing build is not repeated at each tick.
      trackKey_ = key;
    }
    const std::optional<std::int64_t> nowMs = planningMs();
    if (track_ && nowMs) {
      // Seconds since liftoff, negative before it: a planning time 90000 ms after liftoff gives
      // 90.0.
      state = rocketStateAt(*track_, static_cast<double>(*nowMs - launch.net->millisecondsSinceEpoch()) / 1000.0);
    }
  }
  map::updateFifteenDegreeRing(state ? std::optional(map::RocketGroundState{state->position.latitude,
                                                                           state->position.longitude, state->altitudeKm})
                                     : std::nullopt,
                               common::currentPalette().statusGood.value);
  if (!state) {
    map::homeMapItems().removeMarker(kRocketCurrentMarkerId);
    return;
  }
  const int heading = map::headingBucket(state->heading);
  const auto icon = rocketIcons_.find(heading);
  if (icon == rocketIcons_.end()) {
    // A marker with the previous heading would stand at an old position, so it goes until the new
    // icon is rendered.
    map::homeMapItems().removeMarker(kRocketCurrentMarkerId);
    requestIcon(heading);
    return;
  }
  const bool us = common::DisplaySettings::instance().unitSystem() == common::UnitSystem::us;
  const RocketLaunch tapped = launch;
  map::homeMapItems().putMarker({.id = kRocketCurrentMarkerId,
                        .position = state->position,
                        .title = launch.name + " · " + rocketMarkerCaption(*state, us),
                        .bitmap = icon->second.toStdString(),
                        .pixelRatio = iconPixelRatio_,
                        .width = 68,
                        .height = 68,
                        .anchorX = 0.5,
                        .anchorY = 0.5,
                        .onTap = [this, tapped] { platform::runDetached(openStatusSheet(tapped)); },
                        .drawingOrder = 6});
}

// Loads the terrain around the pad and replaces the selected map by one computed with it. Each
// selection change calls it, so a launch that is done or running is turned away first. When the
// loader answers no grid, the launch is not marked done and a later call tries again.
QCoro::Task<> RocketTransitLayer::refineRocketMapWithTerrain(RocketLaunch launch) {
  if (launch.id == elevationDoneLaunchId_ || launch.id == elevationRunningLaunchId_ || !hasPad(launch)) co_return;
  const RocketTransitLayerPort& port = rocketTransitLayerPort.get();
  if (!port.loadElevationGrid || !sources_.computeRocketTransitMap) co_return;
  elevationRunningLaunchId_ = launch.id;
  // Remembered across the wait: a different number afterwards means the trajectory source has
  // changed and the work must start over.
  const int revision = trajectoryRevision_;
  bool restart = false;
  try {
    const double lat = *launch.padLatitude;
    const double lng = *launch.padLongitude;
    // Latitudes are held at the poles, so a pad at 89.5 loads up to 90 rather than 90.7.
    const auto grid = co_await port.loadElevationGrid(std::max(lat - kTerrainMarginDeg, -90.0), lng - kTerrainMarginDeg,
                                                      std::min(lat + kTerrainMarginDeg, 90.0), lng + kTerrainMarginDeg);
    if (revision != trajectoryRevision_) {
      restart = true;
    } else if (grid) {
      const auto elevationKm = [grid](double latitude, double longitude) {
        // Points the grid does not cover count as sea level; metres become kilometres, so 1500
        // gives 1.5.
        return grid(latitude, longitude).value_or(0) / 1000.0;
      };
      std::optional<RocketTransitMap> refined = sources_.computeRocketTransitMap(
          launch, [elevationKm](double latitude, double longitude) { return std::optional(elevationKm(latitude, longitude)); },
          true);
      map::setLaunchPadElevationKm(launch.id, elevationKm(lat, lng));
      // Both the pad elevation and this mark must be set before the selection changes, because its
      // listener places the marker from the elevation and calls this method again.
      elevationDoneLaunchId_ = launch.id;
      const auto& selection = selectedRocketLaunch().value();
      // The user may have chosen another launch during the wait; its map must not be replaced by
      // this one.
      if (refined && selection && selection->launch.id == launch.id) {
        selectedRocketLaunch().setValue(SelectedRocketLaunch{selection->launch, std::move(*refined)});
      }
    }
  } catch (const std::exception& error) {
    // The map without terrain stays.
    platform::logLine(std::string("Rocket terrain refinement failed: ") + error.what());
  }
  // Cleared before the restart, which the check at the top would otherwise turn away as already
  // running.
  elevationRunningLaunchId_.reset();
  if (restart) {
    if (const auto& selection = selectedRocketLaunch().value()) {
      QCoro::Task<> again = refineRocketMapWithTerrain(selection->launch);
      co_await std::move(again);
    }
  }
}

// Switching on forces a fresh launch list; switching off takes away a launch the live check
// selected but leaves the user's own choice.
void RocketTransitLayer::setLiveRockets(bool on) {
  if (on == liveEnabled_) return;
  liveEnabled_ = on;
  if (on) {
    platform::runDetached(runLiveRocketCheck(true));
  } else {
    dropAutoSelection();
  }
}

// Any selection counts as the user's while no automatic one is recorded.
bool RocketTransitLayer::userSelectionShown() const {
  const auto& selection = selectedRocketLaunch().value();
  return selection && selection->launch.id != autoSelectedLaunchId_;
}

// Clears the selection only while it is still the automatic one, and forgets the recorded id in
// either case.
void RocketTransitLayer::dropAutoSelection() {
  const auto& selection = selectedRocketLaunch().value();
  if (autoSelectedLaunchId_ && selection && selection->launch.id == *autoSelectedLaunchId_) {
    selectedRocketLaunch().setValue(std::nullopt);
  }
  autoSelectedLaunchId_.reset();
}

QCoro::Task<> RocketTransitLayer::runLiveRocketCheck(bool force) {
  // A check already running answers for this one too.
  if (liveCheckRunning_) co_return;
  liveCheckRunning_ = true;
  // Exceptions end here, so the running flag is reset and the next tick can check again.
  try {
    co_await liveCheck(force);
  } catch (const std::exception& error) {
    platform::logLine(std::string("Live rocket check failed: ") + error.what());
  }
  liveCheckRunning_ = false;
}

// Selects the launch that is live at the planning time, or drops the automatic selection when
// there is none. A launch the user selected ends the check before anything is fetched.
QCoro::Task<> RocketTransitLayer::liveCheck(bool force) {
  if (userSelectionShown()) co_return;
  if (!sources_.fetchUpcomingLaunches || !sources_.computeRocketTransitMap) co_return;
  const std::optional<std::int64_t> planningNowMs = planningMs();
  // Without the map's snapshot there is no planning time to compare.
  if (!planningNowMs) co_return;
  // The list's age is measured in real time, while the pick below uses the planning time, which
  // may be pinned elsewhere.
  const std::int64_t nowMs = base::DateTime::now().millisecondsSinceEpoch();
  if (force || !launchListFetchedAtMs_ || nowMs - *launchListFetchedAtMs_ > kLaunchListMaxAgeMs) {
    try {
      launchList_ = co_await sources_.fetchUpcomingLaunches(force);
      // Set after a successful fetch, so that a failed one is tried again at the next check. A
      // failure leaves the current selection as it is.
      launchListFetchedAtMs_ = nowMs;
    } catch (const std::exception& error) {
      platform::logLine(std::string("Upcoming launches failed: ") + error.what());
      co_return;
    }
  }
  const std::optional<std::size_t> pick = pickLiveLaunch(launchList_, *planningNowMs);
  if (!pick) {
    dropAutoSelection();
    co_return;
  }
  RocketLaunch winner = launchList_[*pick];
  const auto& selection = selectedRocketLaunch().value();
  // The usual case at each tick while a launch stays live: its map is kept and just the marker
  // moves.
  if (autoSelectedLaunchId_ == winner.id && selection && selection->launch.id == winner.id) {
    placeCurrentRocketMarker(selection->launch);
    co_return;
  }
  // Loading details can wait on the backend, so it is skipped while the last prepared launch keeps
  // winning.
  if (winner.id != lastPreparedLaunchId_ && sources_.loadLaunchDetails) {
    winner = co_await sources_.loadLaunchDetails(winner);
    lastPreparedLaunchId_ = winner.id;
  }
  const std::string key = launchMapKey(winner.id);
  // This launch had nothing to show from this source, so its map is not computed again at every
  // tick.
  if (key == lastEmptyMapKey_) co_return;
  std::optional<RocketTransitMap> map = sources_.computeRocketTransitMap(winner, {}, false);
  // Nothing to show: no cell outlines, no track and no transits.
  const bool nothingToShow =
      !map || (cellsOf(*map).empty() && map->track.empty() && map->sunTransit.empty() && map->moonTransit.empty());
  if (!nothingToShow) {
    // Asked again, because the user may have selected a launch during the waits above.
    if (userSelectionShown()) co_return;
    // Recorded before the selection is set, so that listeners do not take the launch for the
    // user's choice.
    autoSelectedLaunchId_ = winner.id;
    selectedRocketLaunch().setValue(SelectedRocketLaunch{winner, std::move(*map)});
  } else {
    lastEmptyMapKey_ = key;
    dropAutoSelection();
  }
}

// Computes the selected launch's map again from the new source, first without terrain. Setting it
// as the selection draws it and starts the refinement.
QCoro::Task<> RocketTransitLayer::changeTrajectorySource() {
  // Raised even without a selection, so a terrain load still under way for the old source discards
  // its result.
  ++trajectoryRevision_;
  const auto& selection = selectedRocketLaunch().value();
  if (!selection) co_return;
  // The refined map came from the old source, so the launch must count as not refined; the track
  // is dropped for the same reason.
  elevationDoneLaunchId_.reset();
  trackKey_.clear();
  track_.reset();
  const RocketLaunch launch = selection->launch;
  std::optional<RocketTransitMap> map;
  if (const auto& compute = sources_.computeRocketTransitMap) map = compute(launch, {}, true);
  if (map) {
    selectedRocketLaunch().setValue(SelectedRocketLaunch{launch, std::move(*map)});
  } else {
    // Without a new map the selection stays and notifies nobody, so the marker is moved to the new
    // track here.
    placeCurrentRocketMarker(launch);
  }
}

// Shows one sheet at a time and stays suspended until it closes. refreshRocketTransit() compares
// the stored launch id to decide whether to close it early.
QCoro::Task<> RocketTransitLayer::openStatusSheet(RocketLaunch launch) {
  const RocketTransitLayerPort& port = rocketTransitLayerPort.get();
  if (!port.showStatusSheet || sheetOpen_) co_return;
  sheetOpen_ = true;
  sheetLaunchId_ = launch.id;
  map::dismissMapPopupOverlay();
  std::exception_ptr failure;
  try {
    co_await port.showStatusSheet(std::move(launch));
  } catch (...) {
    // Held back until the open flag is reset; otherwise a failing sheet would block all later
    // ones.
    failure = std::current_exception();
  }
  sheetOpen_ = false;
  if (failure) std::rethrow_exception(failure);
}

// Answers true when the tap hit the drawn ascent and its dialog was started, and false when the
// tap is left to others. It tests the track that placeCurrentRocketMarker() built last.
bool RocketTransitLayer::offerTrackTap(const common::GeoPoint& point) {
  const auto& selection = selectedRocketLaunch().value();
  const auto& show = rocketTransitLayerPort.get().showTrackPoint;
  if (!selection || !track_ || !show) return false;
  // The zoom of the map's last snapshot; none before the map has a camera.
  if (!context_ || !context_->camera.target) return false;
  // The tolerance follows latitude and zoom, because the ground distance under one screen pixel
  // changes with both.
  const auto sample =
      ascentSampleNear(*track_, point, rocketTrackTapToleranceMetres(point.latitude, context_->camera.zoom));
  if (!sample) return false;
  platform::runDetached(show(selection->launch.name, *sample, track_->confidence));
  return true;
}

void RocketTransitLayer::resetForTesting() {
  // Listeners go first, so that nothing reacts while the state is cleared. The layer must be
  // started again afterwards.
  listeners_.clear();
  clearRocketTransit();
  started_ = sheetOpen_ = liveEnabled_ = liveCheckRunning_ = false;
  autoSelectedLaunchId_.reset();
  lastPreparedLaunchId_.reset();
  lastEmptyMapKey_.reset();
  launchList_.clear();
  launchListFetchedAtMs_.reset();
  rocketIcons_.clear();
  rocketIconRequests_.clear();
  iconPixelRatio_ = 1.0;
  elevationDoneLaunchId_.reset();
  elevationRunningLaunchId_.reset();
  labelImages_.clear();
  labelRequests_.clear();
  contourCache_.clear();
  contourRequests_.clear();
  lastCells_.reset();
  sheetLaunchId_.clear();
  context_.reset();
  // Puts the area's own computations back after a test has replaced them.
  sources_ = rocketTransitSources();
}

}  // namespace orvane::aerospace
