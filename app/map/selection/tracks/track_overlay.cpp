/*
 * Draws the visible tracks on the home map, with their moving position markers and the marker of
 * the selected track, and handles taps on tracks and jumps to one. attachListeners wires changes
 * to the refresh methods and start switches drawing on; until then rebuild returns at once.
 * rebuild loads tracks, samples, timelines and regions, moves them from locals into the members
 * and publishes shapes and markers from there; clock ticks and camera moves reuse those members
 * without loading again. generation_ and positionGeneration_ mark work as outdated when something
 * newer began while a coroutine waited.
 */
#include "map/selection/tracks/track_overlay.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <cmath>
#include <exception>
#include <utility>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/format/core/color_ramps.h"
#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "common/widgets/painters/png_encoding.h"
#include "map/overlays/tracks/track_marker_icon.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/regions/core/kml_overlay.h"
#include "map/regions/core/kml_region_geometry.h"
#include "map/regions/core/region_view_polygons.h"
#include "map/selection/home_selection.h"
#include "map/selection/tracks/core/nearest_track_time.h"
#include "map/selection/tracks/core/track_shapes.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/surface/home_map_selection.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/core/track_timing.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

using user_data::KmlPoint;
using user_data::Track;
using user_data::TrackKind;
using user_data::TrackPosition;
using user_data::TrackTimeline;

constexpr double kFeetPerMetre = 3.28084;
constexpr double kSelectionMarkerSize = 40;

HomeMapItems& items() { return homeMapItems(); }

std::int64_t planningTimeMs() {
  return common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
}

// Rendered position icons by their key, for the process.
std::map<std::string, std::string>& positionIconCache() {
  // Held through a pointer that is never deleted, so a render that ends during shutdown can still
  // store its icon.
  static auto* cache = new std::map<std::string, std::string>();
  return *cache;
}

const char* kindName(TrackKind kind) {
  switch (kind) {
    case TrackKind::flight: return "flight";
    case TrackKind::rocket: return "rocket";
    case TrackKind::trail: return "trail";
  }
  return "flight";
}

std::uint32_t positionColour(const Track& track, const TrackPosition& position) {
  switch (track.kind) {
    case TrackKind::trail: return kTrailMarkerColour;
    case TrackKind::rocket: return kRocketMarkerColour;
    case TrackKind::flight: return common::pickAltitudeColor(position.altitude.value_or(0) * kFeetPerMetre);
  }
  return kTrailMarkerColour;
}


}  // namespace

std::string positionMarkerSnippet(const TrackPosition& position) {
  std::string text = position.altitudeMode == user_data::KmlAltitudeMode::absolute && position.altitude
                         ? common::formatHeightWhole(*position.altitude)
                         : std::string("on ground");
  if (position.speed) text += " · " + common::formatSpeed(*position.speed);
  text += " · " + std::to_string(std::lround(position.heading)) + "°";
  return text;
}

TrackOverlay& TrackOverlay::instance() {
  static TrackOverlay overlay;
  return overlay;
}

// Takes effect once, however often it is called. The callbacks may fire before start, when
// rebuild, timeFromCameraPin and refreshRegionsForView do nothing.
void TrackOverlay::attachListeners() {
  if (listening_) return;
  listening_ = true;
  user_data::TrackIndex& index = user_data::trackIndex();
  listeners_.push_back(index.addListener([this] { platform::runDetached(rebuild()); }));
  user_data::UserDataSyncService& service = user_data::userDataSyncService();
  listeners_.push_back(service.changes().addListener([&service, &index] {
    // The store changed under the index: it reads the tracks again and tells us.
    if (service.changes().hasChangesOfKind(user_data::OrvaneUserDataKind::track)) platform::runDetached(index.load());
  }));
  listeners_.push_back(activeTrackId().addListener([this] { platform::runDetached(rebuild()); }));
  listeners_.push_back(selectedTrackId().addListener([this] {
    selectedId_ = selectedTrackId().value();
    // The marker goes at once, since rebuild reaches refreshSelectionMarker after its loads.
    if (!selectedId_) items().removeMarker(kSelectionMarkerId);
    platform::runDetached(rebuild());
  }));
  listeners_.push_back(cameraPinLocation().addListener([this] { timeFromCameraPin(); }));
  listeners_.push_back(
      homeMapCamera().idleRevisionChanges().addListener([this] { refreshRegionsForView(); }));
  listeners_.push_back(
      homeMapPinSettings().cameraGroundElevationM().addListener([this] { refreshCorridorForElevation(); }));
  loadSelectionIcon();
}

QCoro::Task<> TrackOverlay::start() {
  if (started_) co_return;
  // Set before the rebuild below, which returns at once while this is false.
  started_ = true;
  listeners_.push_back(common::context::PlanningContext::instance().clock().addListener([this] {
    if (!started_) return;
    refreshPositionMarkers();
    refreshSelectionMarker();
  }));
  co_await rebuild();
}

QCoro::Task<> TrackOverlay::rebuild() {
  if (!started_) co_return;
  // A call takes a new number: if call 4 is waiting when call 5 begins, call 4 finds itself stale
  // on resuming and leaves without publishing. The check therefore follows each co_await of the
  // loading part.
  const std::int64_t generation = ++generation_;
  const auto stale = [this, generation] { return !started_ || generation != generation_; };
  std::vector<Track> tracks;
  std::map<std::string, std::vector<KmlPoint>> samplesById;
  std::map<std::string, TrackTimeline> timelinesById;
  std::map<std::string, std::vector<MapPolygon>> regionOverlays;
  try {
    user_data::TrackIndex& index = user_data::trackIndex();
    // Waits for the first load without starting another: a load also tells
    // the listeners, this overlay among them, which would rebuild again.
    if (!index.loaded()) co_await index.ensureLoaded();
    if (stale()) co_return;
    // A copy: the index may read the store again while samples load.
    const std::vector<Track> held = index.tracks();
    for (const Track& track : held) {
      if (!track.visible) continue;
      tracks.push_back(track);
      if (user_data::isRegionTrack(track)) {
        auto loading = index.loadRegionModel(track.id);
        const std::optional<std::string> model = co_await std::move(loading);
        if (stale()) co_return;
        if (!model) continue;
        // Must come before regionOverlayForView, which reads the geometry from the cache.
        cacheRegion(track.id, *model);
        regionOverlays.emplace(track.id, regionOverlayForView(track.id));
        continue;
      }
      auto reading = index.loadTrackSamples(track.id);
      std::optional<std::vector<KmlPoint>> samples = co_await std::move(reading);
      if (stale()) co_return;
      // Fewer than two samples make no line, and without an entry in samplesById the track cannot
      // be tapped either.
      if (!samples || samples->size() < 2) continue;
      // A track without a timeline keeps its line and gets no position marker.
      if (auto timeline = index.cachedTrackTimeline(track.id)) timelinesById.emplace(track.id, std::move(*timeline));
      samplesById.emplace(track.id, std::move(*samples));
    }
  } catch (const std::exception& error) {
    // What is drawn stays; the next change reads again.
    platform::logLine(std::string("[tracks] track overlay update failed: ") + error.what());
    co_return;
  }
  // Nothing waits between here and the marker refreshes, so regions, samples and timelines change
  // together. publishTrackShapes comes first because it sets lastTracks_, in which both marker
  // refreshes look up their tracks.
  regionOverlays_ = std::move(regionOverlays);
  // Drops the parsed geometry of regions that are no longer drawn. It reads the new
  // regionOverlays_, so it has to follow the move above.
  std::erase_if(regionCache_, [this](const auto& entry) { return !regionOverlays_.contains(entry.first); });
  samplesById_ = std::move(samplesById);
  timelinesById_ = std::move(timelinesById);
  publishTrackShapes(tracks);
  refreshPositionMarkers();
  refreshSelectionMarker();
  co_await rebuildCorridor(generation);
}

// Builds the lines and region polygons anew from the stored samples and region overlays and hands
// them over in one call under kOwner. refreshRegionsForView passes lastTracks_ itself, for which
// the assignment below changes nothing.
void TrackOverlay::publishTrackShapes(const std::vector<Track>& tracks) {
  lastTracks_ = tracks;
  const std::optional<std::string>& selected = selectedTrackId().value();
  const std::optional<std::string>& active = activeTrackId().value();
  std::vector<MapPolyline> lines;
  for (const Track& track : tracks) {
    const auto found = samplesById_.find(track.id);
    if (found == samplesById_.end()) continue;
    const bool emphasised = trackEmphasised(track.id, selected, active);
    const auto pieces = trackLinePieces(found->second);
    for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
      // Skipped pieces still use up a number: with pieces of 5, 1 and 3 points the ids end in 0
      // and 2.
      if (pieces[piece].size() < 2) continue;
      lines.push_back({.id = std::string(kOwner) + "_" + track.id + "_" + std::to_string(piece),
                       .points = pieces[piece],
                       .colour = trackLineColour(track.lineColor, emphasised),
                       .width = trackLineWidth(emphasised),
                       .drawingOrder = 0});
    }
  }
  std::vector<MapPolygon> polygons;
  for (const Track& track : tracks) {
    const auto found = regionOverlays_.find(track.id);
    if (found == regionOverlays_.end()) continue;
    KmlOverlay overlay{.regions = found->second};
    for (const MapPolygon& region : found->second) overlay.polygons.push_back(region.outerRing);
    const std::optional<std::uint32_t> fill =
        track.regionFillColor ? std::optional(static_cast<std::uint32_t>(*track.regionFillColor)) : std::nullopt;
    for (MapPolygon& shape : overlay.buildMapShapes(std::string(kOwner) + "_" + track.id, 0, 0x22FFFFFFu, 0xFFFFFFFFu,
                                                    1, fill)) {
      polygons.push_back(std::move(shape));
    }
  }
  // With nothing to draw, the earlier shapes are removed, so a track just hidden does not linger.
  if (lines.empty() && polygons.empty()) {
    items().removeOverlayShapes(kOwner);
  } else {
    items().setOverlayShapes(kOwner, std::move(lines), std::move(polygons));
  }
}

void TrackOverlay::cacheRegion(const std::string& id, const std::string& model) {
  const auto cached = regionCache_.find(id);
  // The model text kept beside the geometry tells whether it changed; an unchanged one is not
  // parsed again on a rebuild.
  if (cached != regionCache_.end() && cached->second.second == model) return;
  RegionGeometry geometry(parseKmlOverlayId(model).regions);
  regionCache_.insert_or_assign(id, std::pair(std::move(geometry), model));
}

std::vector<MapPolygon> TrackOverlay::regionOverlayForView(const std::string& id) {
  const auto cached = regionCache_.find(id);
  if (cached == regionCache_.end()) return {};
  const HomeMapCamera& camera = homeMapCamera();
  return cached->second.first.polygonsForView(camera.currentCameraTarget(), camera.currentCameraZoom());
}

// A region's polygons depend on the camera's target and zoom, so they are computed again when the
// camera comes to rest. Publishing sends the track lines again too, so it is left out when no
// region differs.
void TrackOverlay::refreshRegionsForView() {
  if (!started_ || regionCache_.empty()) return;
  bool changed = false;
  for (const auto& entry : regionCache_) {
    std::vector<MapPolygon> polygons = regionOverlayForView(entry.first);
    // This adds an empty list for a region cached by a rebuild that is still loading;
    // publishTrackShapes does not draw it while its track is not in lastTracks_.
    std::vector<MapPolygon>& shown = regionOverlays_[entry.first];
    if (shown == polygons) continue;
    shown = std::move(polygons);
    changed = true;
  }
  if (changed) publishTrackShapes(lastTracks_);
}

void TrackOverlay::refreshPositionMarkers() {
  // Renders started by an earlier refresh are now out of date: they may still fill the icon cache
  // but no longer place a marker.
  ++positionGeneration_;
  const std::int64_t now = planningTimeMs();
  std::set<std::string> placed;
  for (const auto& [id, timeline] : timelinesById_) {
    const auto track = std::find_if(lastTracks_.begin(), lastTracks_.end(), [&](const Track& t) { return t.id == id; });
    if (track == lastTracks_.end()) continue;
    const std::optional<TrackPosition> position = timeline.interpolatePosition(now);
    if (!position) continue;
    placed.insert(kPositionPrefix + id);
    placePositionMarker(*track, *position);
  }
  // Markers of the last refresh that were not placed again belong to tracks gone from the overlay
  // or outside their span at this time; they go together with their remembered icon.
  for (const std::string& id : placedPositionIds_) {
    if (placed.contains(id)) continue;
    items().removeMarker(id);
    positionIcons_.erase(id);
  }
  placedPositionIds_ = std::move(placed);
}

void TrackOverlay::placePositionMarker(const Track& track, const TrackPosition& position) {
  const std::string id = kPositionPrefix + track.id;
  const double elapsed = positionElapsedSeconds(track, position.fraction);
  const double size = positionMarkerSize(track, elapsed);
  const std::uint32_t colour = positionColour(track, position);
  // Steps of 5 degrees let nearby headings share a cached icon: 47.6 becomes 50, and 358 becomes
  // 360 and then 0. A trail's marker does not turn.
  const double heading = track.kind == TrackKind::trail ? 0 : std::fmod(std::round(position.heading / 5) * 5, 360);
  // The key has to name everything the render depends on, or a marker would take over another
  // one's picture.
  const std::string key = positionIconName(track, elapsed).value_or(kindName(track.kind)) + ":" +
                          std::to_string(static_cast<int>(heading)) + ":" + std::to_string(size) + ":" +
                          std::to_string(pixelRatio_) + ":" + std::to_string(colour) + ":true";
  const auto cached = positionIconCache().find(key);
  if (cached != positionIconCache().end()) {
    putPositionMarker(track.title, position, id, cached->second, size);
    return;
  }
  // Shown at once with the icon it had before, or as a plain marker, while the new icon is
  // rendered.
  putPositionMarker(track.title, position, id, std::nullopt, size);
  const std::int64_t generation = generation_;
  const std::int64_t positionGeneration = positionGeneration_;
  // The values are parameters and not captures: parameters are copied into the coroutine's frame,
  // while captures live in the lambda object, which is gone after this statement.
  platform::runDetached([](TrackOverlay* self, Track track, TrackPosition position, std::string id, std::string key,
                           std::uint32_t colour, double heading, double size, std::int64_t generation,
                           std::int64_t positionGeneration) -> QCoro::Task<> {
    const double ratio = self->pixelRatio_;
    auto rendering = renderTrackMarkerPng(track.kind, QColor::fromRgba(colour), true, heading, size, ratio);
    const std::optional<QByteArray> bytes = co_await std::move(rendering);
    if (!bytes) co_return;
    // Stored before the check below, so that an outdated render still serves a later refresh with
    // the same key.
    positionIconCache()[key] = bytes->toStdString();
    // The marker may have moved or gone since; placing it now would bring back an old position.
    if (generation != self->generation_ || positionGeneration != self->positionGeneration_) co_return;
    self->putPositionMarker(track.title, position, id, bytes->toStdString(), size);
  }(this, track, position, id, key, colour, heading, size, generation, positionGeneration));
}

void TrackOverlay::putPositionMarker(const std::string& title, const TrackPosition& position, const std::string& id,
                                     const std::optional<std::string>& icon, double size) {
  // The icon is remembered by marker id, so a call without one keeps the last picture on the map,
  // and the plain hue is left for markers that never had any.
  if (icon) positionIcons_[id] = *icon;
  const auto remembered = positionIcons_.find(id);
  MapMarker marker{.id = id, .position = {position.latitude, position.longitude}, .title = title,
                   .snippet = positionMarkerSnippet(position), .pixelRatio = pixelRatio_, .drawingOrder = 60};
  if (remembered != positionIcons_.end()) {
    marker.bitmap = remembered->second;
    marker.width = marker.height = size;
  } else {
    marker.hue = 200;
  }
  items().putMarker(std::move(marker));
}

// Anchored near the bottom of the picture, at 0.95 of its height, and drawn above the position
// markers (65 against 60).
void TrackOverlay::putSelectionMarker(const Track& track, const common::GeoPoint& point) {
  MapMarker marker{.id = kSelectionMarkerId, .position = point, .title = track.title, .pixelRatio = pixelRatio_,
                   .anchorX = 0.5, .anchorY = 0.95, .drawingOrder = 65};
  if (selectionIcon_) {
    marker.bitmap = *selectionIcon_;
    marker.width = marker.height = kSelectionMarkerSize;
  }
  items().putMarker(std::move(marker));
}

void TrackOverlay::refreshSelectionMarker() {
  const std::optional<std::string> id = selectedId_ ? selectedId_ : selectedTrackId().value();
  const auto track =
      id ? std::find_if(lastTracks_.begin(), lastTracks_.end(), [&](const Track& t) { return t.id == *id; })
         : lastTracks_.end();
  // Region tracks have no samples here, so selecting one ends in the branch that removes the
  // marker.
  const auto samples = id ? samplesById_.find(*id) : samplesById_.end();
  if (track == lastTracks_.end() || samples == samplesById_.end() || samples->second.empty()) {
    items().removeMarker(kSelectionMarkerId);
    return;
  }
  // The first sample is the fallback when the track has no timeline or the planning time lies
  // outside it.
  common::GeoPoint point{samples->second.front().latitude, samples->second.front().longitude};
  if (const auto timeline = timelinesById_.find(*id); timeline != timelinesById_.end()) {
    if (const auto position = timeline->second.interpolatePosition(planningTimeMs())) {
      point = {position->latitude, position->longitude};
    }
  }
  putSelectionMarker(*track, point);
}

void TrackOverlay::loadSelectionIcon() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  pixelRatio_ = screen != nullptr ? screen->devicePixelRatio() : 3.0;
  const QImage picture(QStringLiteral(":/images/view_marker.png"));
  if (!picture.isNull()) {
    // The picture is scaled to physical pixels: at a ratio of 3 its side is 120 for 40 logical
    // ones.
    const int side = static_cast<int>(std::lround(pixelRatio_ * kSelectionMarkerSize));
    const std::string bytes =
        common::encodePng(picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)).toStdString();
    if (!bytes.empty()) selectionIcon_ = bytes;
  }
  // The marker may already stand without its picture, so it is put again with it.
  refreshSelectionMarker();
}

// Picks the track whose line is nearest to the tap, the earlier in lastTracks_ when two are
// equally near, and returns whether the tap was used. A distance of exactly kTrackTapTolerancePx
// still counts. Region tracks have no samples and are passed over.
bool TrackOverlay::handleMapTap(const common::GeoPoint& point) {
  if (!started_ || samplesById_.empty()) return false;
  const std::optional<double> zoom = homeMapCamera().currentCameraZoom();
  if (!zoom) return false;
  const Track* best = nullptr;
  double bestDistance = INFINITY;
  for (const Track& track : lastTracks_) {
    const auto samples = samplesById_.find(track.id);
    if (samples == samplesById_.end()) continue;
    const std::optional<double> distance = trackTapDistancePx(point, samples->second, *zoom);
    if (distance && *distance < bestDistance) {
      bestDistance = *distance;
      best = &track;
    }
  }
  if (best == nullptr || bestDistance > kTrackTapTolerancePx) return false;
  // Copies: the selection's listeners rebuild the maps these come from.
  const Track track = *best;
  const KmlPoint first = samplesById_.at(track.id).front();
  if (selectedTrackId().value() != track.id) selectedTrackId().setValue(track.id);
  clearSelectedPin();
  clearMapSelection();
  clearLocationSelection();
  clearAircraftSelection();
  clearBuildingAreaSelection();
  selectedId_ = track.id;
  // Placed at the first sample for now; refreshSelectionMarker moves it to the track's position at
  // the planning time.
  putSelectionMarker(track, {first.latitude, first.longitude});
  keepOnScreen({first.latitude, first.longitude});
  return true;
}

// Moves the camera when the point is less than 32 pixels from an edge or outside: in a 400 by 800
// view (20, 300) moves it and (40, 300) does not. Without a view size or a projected point the
// camera stays.
void TrackOverlay::keepOnScreen(const common::GeoPoint& point) {
  HomeMapCamera& camera = homeMapCamera();
  const HomeMapViewSize size = camera.viewSize().value();
  if (size.width <= 0 || size.height <= 0) return;
  const auto shown = camera.projectLatLngOnCamera(point, size.width, size.height);
  if (!shown || wellInsideView(shown->x, shown->y, size.width, size.height)) return;
  camera.moveCamera({.target = point, .animate = true});
}

// A corridor hit at the camera pin comes first and also sets the camera direction. Without one,
// the pin takes the time at which the active track passes nearest. Returns whether the planning
// time was set.
bool TrackOverlay::timeFromCameraPin() {
  if (!started_) return false;
  const std::optional<common::GeoPoint> pin = cameraPinLocation().value();
  if (!pin) return false;
  if (const auto hit = findCorridorHit(*pin, corridor_)) {
    common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(hit->time, false), false);
    common::context::setPlanningLocation(*pin);
    setCameraDirectionDeg(hit->azimuth);
    return true;
  }
  const std::optional<std::string>& active = activeTrackId().value();
  if (!active) return false;
  const auto timeline = timelinesById_.find(*active);
  if (timeline == timelinesById_.end()) return false;
  const std::optional<std::int64_t> ms = nearestTrackTime(*pin, timeline->second);
  if (!ms) return false;
  common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(*ms, false), false);
  common::context::setPlanningLocation(*pin);
  return true;
}

// Takes the id by value, because the coroutine uses it after its waits, when a caller's string may
// be gone. An unknown id changes nothing; otherwise the old selection is cleared before anything
// loads.
QCoro::Task<> TrackOverlay::selectTrack(std::string id) {
  user_data::TrackIndex& index = user_data::trackIndex();
  const std::optional<Track> track = index.findTrack(id);
  if (!track) co_return;
  clearTrackSelection();
  selectedId_.reset();
  items().removeMarker(kSelectionMarkerId);
  if (user_data::isRegionTrack(*track)) {
    clearMapSelection();
    clearLocationSelection();
    activeTrackId().setValue(std::nullopt);
    auto loading = index.loadRegionModel(id);
    const std::optional<std::string> model = co_await std::move(loading);
    if (!model) co_return;
    std::optional<common::GeoBox> box;
    for (const MapPolygon& region : parseKmlOverlayId(*model).regions) {
      if (const auto ring = ringBox(region.outerRing)) box = unionBounds(box, *ring);
    }
    // A model that gives no polygon leaves the map where it is.
    if (!box) co_return;
    co_await rebuild();
    homeMapCamera().moveCamera(
        {.target = common::GeoPoint{(box->south + box->north) / 2, (box->west + box->east) / 2},
         .zoom = fitZoomOfBox(*box)});
    co_return;
  }
  auto reading = index.loadTrackSamples(id);
  const std::optional<std::vector<KmlPoint>> samples = co_await std::move(reading);
  const auto start = user_data::resolveTrackStartTime(*track);
  // A track without a known start or end does not become active and leaves the planning time
  // alone; the camera still goes to its samples.
  if (start && user_data::resolveTrackEndTime(*track)) {
    common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(*start, false));
    // Set again so that its listeners run even when it was the active one.
    if (activeTrackId().value() == id) activeTrackId().setValue(std::nullopt);
    activeTrackId().setValue(id);
    // Awaited because timeFromCameraPin and refreshSelectionMarker read the timelines and samples
    // it fills.
    co_await rebuild();
    // With a camera pin set, a time found for it replaces the track's start set above.
    timeFromCameraPin();
    refreshSelectionMarker();
  }
  if (!samples || samples->empty()) co_return;
  if (const auto camera = fitCameraToSamples(*samples)) {
    homeMapCamera().moveCamera({.target = camera->centre, .zoom = camera->zoom});
  }
}

void TrackOverlay::resetForTesting() {
  listeners_.clear();
  listening_ = started_ = false;
  // Stops a rebuild that is still waiting, even if start has been called again by the time it
  // resumes.
  ++generation_;
  items().removeOverlayShapes(kOwner);
  // Has to run before placedPositionIds_ is cleared below, since that set names the markers to
  // remove.
  for (const std::string& id : placedPositionIds_) items().removeMarker(id);
  items().removeMarker(kSelectionMarkerId);
  clearCorridor();
  lastTracks_.clear();
  samplesById_.clear();
  timelinesById_.clear();
  regionCache_.clear();
  regionOverlays_.clear();
  placedPositionIds_.clear();
  positionIcons_.clear();
  selectedId_.reset();
}

}  // namespace orvane::map
