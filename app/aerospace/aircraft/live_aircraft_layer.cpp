/*
 * Draws the feed's aircraft on the map: a marker and a dashed predicted path for each, the chase
 * ring, and the zones from which an aircraft is seen crossing the sun or moon. While wanted, the
 * layer holds the feed's map slot, and changes to the feed, the selection, the poller or the chase
 * point lead to rebuild. That draws markers and paths at once with the zones known so far, then
 * computeTransitZones works out new zones in the background and publishZones swaps them in. The
 * flags busy_ and again_ keep this to one computation at a time, and generation_ marks results
 * that a clear has outdated.
 */
#include "aerospace/aircraft/live_aircraft_layer.h"

#include <utility>

#include "aerospace/aircraft/aircraft_chase_point.h"
#include "aerospace/aircraft/aircraft_marker_icon.h"
#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "aerospace/aircraft/aircraft_type_database.h"
#include "aerospace/aircraft/core/live_aircraft_fixes.h"
#include "common/context/planning_context.h"
#include "common/format/core/color_ramps.h"
#include "common/settings/theme_state.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/map_popup_overlay.h"
#include "map/surface/home_map_selection.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::aerospace {
namespace {

constexpr std::uint32_t kPathColour = 0xFF39B54Au;
constexpr double kFeetToMetres = 0.3048;
constexpr double kMarkerPixelRatio = 2;
constexpr double kZoneMaxDistanceM = 333'360;
constexpr std::string_view kZonePrefix = "aircraft_live_atz_";

std::uint32_t withOpacity(std::uint32_t colour, double opacity) {
  // The colour's own alpha is scaled, not replaced, and the result is clamped to 0..1 before it is
  // packed. For 0xFF999999 at 0.45, 0.45 * 255 = 114.75 rounds to 115, which gives 0x73999999.
  const double alpha = ((colour >> 24) & 0xFFu) / 255.0 * opacity;
  return (colour & 0x00FFFFFFu) | (static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)) << 24);
}

// Altitude colours in 500 ft steps: the marker images stay few.
std::uint32_t altitudeColour(const common::LiveAircraft& aircraft) {
  // Heights below zero are coloured as zero.
  const double feet = std::max(0.0, bestAltitudeFt(aircraft));
  // Rounds to the nearest step: 10,240 ft is coloured as 10,000 and 10,250 ft as 10,500.
  return common::pickAltitudeColor(std::round(feet / 500) * 500);
}

const common::LiveAircraft* findAircraft(const std::vector<common::LiveAircraft>& list, const std::string& id) {
  for (const common::LiveAircraft& aircraft : list) {
    if (aircraft.id == id) return &aircraft;
  }
  return nullptr;
}

// The zone shapes of one candidate: polygon, connector and centre line;
// nothing for fewer than two transit points.
bool addTransitZone(std::vector<map::MapPolyline>& polylines, std::vector<map::MapPolygon>& polygons,
                    const std::string& key, const common::LiveAircraft& aircraft, std::uint32_t colour, double opacity,
                    const std::vector<BodyTransitPoint>& points) {
  if (points.size() < 2) return false;
  // The ids of both zone lines start with kZonePrefix, and publishZones relies on that to tell old
  // zone lines from the path dashes it must keep.
  const std::string prefix = std::string(kZonePrefix) + key;
  const std::vector<common::GeoPoint> ring = transitZonePolygon(points);
  // A ring of fewer than four points is left out, but the connector and the centre line are still
  // drawn and the zone still counts as shown.
  if (ring.size() >= 4) {
    polygons.push_back({.id = prefix + "_zone",
                        .outerRing = ring,
                        .strokeColour = withOpacity(colour, 0.6 * opacity),
                        .strokeWidth = 1,
                        .fillColour = withOpacity(colour, 0.15 * opacity),
                        .drawingOrder = 1});
  }
  polylines.push_back({.id = prefix + "_conn",
                       .points = {{aircraft.latitude, aircraft.longitude}, {points.front().latitude, points.front().longitude}},
                       .colour = withOpacity(0xFF999999u, opacity),
                       .width = 2,
                       .drawingOrder = 2});
  std::vector<common::GeoPoint> centre;
  centre.reserve(points.size());
  for (const BodyTransitPoint& point : points) centre.push_back({point.latitude, point.longitude});
  polylines.push_back({.id = prefix + "_c", .points = std::move(centre), .colour = withOpacity(colour, 0.9 * opacity),
                       .width = 3, .drawingOrder = 4});
  return true;
}

// The ring of the chase radius around the chase point: 72 segments, closed.
map::MapPolyline chaseRing(const common::GeoPoint& centre, double radiusM) {
  map::MapPolyline ring{.id = "aircraft_chase_ring",
                        .colour = withOpacity(common::currentPalette().airplane.value, 0.8),
                        .width = 2,
                        .drawingOrder = 5};
  // Runs to 72 inclusive, giving 73 points: the last bearing is 360 degrees, the same place as the
  // first, which closes the ring.
  for (int k = 0; k <= 72; ++k) {
    const auto [lat, lng] = destinationPointMetres(k * 5.0, centre.latitude, centre.longitude, radiusM);
    ring.points.push_back({lat, lng});
  }
  return ring;
}

}  // namespace

platform::ValueNotifier<LiveLayerLegendState>& liveLayerLegendState() {
  static platform::ValueNotifier<LiveLayerLegendState> state;
  return state;
}

platform::ValueNotifier<std::vector<common::GeoPoint>>& selectedAircraftTransitPoints() {
  static platform::ValueNotifier<std::vector<common::GeoPoint>> points;
  return points;
}

platform::ValueNotifier<std::optional<AircraftViewTarget>>& aircraftViewTarget() {
  static platform::ValueNotifier<std::optional<AircraftViewTarget>> target;
  return target;
}

void requestAircraftViewTarget(const std::string& hexId, double altitudeM, double latitude, double longitude) {
  // The running number makes two requests for the same aircraft at the same place differ in value.
  static std::int64_t counter = 0;
  aircraftViewTarget().setValue(AircraftViewTarget{
      .hexId = hexId, .latitude = latitude, .longitude = longitude, .altitudeM = altitudeM, .request = ++counter});
}

platform::ValueNotifier<std::uint32_t>& selectionColour() {
  // The palette is read only when this is first called; later palette changes arrive through the
  // listener that init adds.
  static platform::ValueNotifier<std::uint32_t> colour(common::currentPalette().selectionRed.value);
  return colour;
}

LiveAircraftLayer::LiveAircraftLayer(map::HomeMapItems& items, map::HomeMapCamera& camera, LiveAircraftFeed& feed,
                                     Sources sources)
    : items_(items), camera_(camera), feed_(feed), sources_(std::move(sources)) {
  if (!sources_.zoneWorker) sources_.zoneWorker = transitZoneWorker;
}

LiveAircraftLayer::~LiveAircraftLayer() {
  if (running_) feed_.release(AircraftLiveConsumer::map);
}

void LiveAircraftLayer::init() {
  // A second call must not add the listeners again.
  if (initialised_) return;
  initialised_ = true;
  if (sources_.listenTransitWatch) {
    watchListener_ = sources_.listenTransitWatch([this] {
      // Covers the watch being switched on while the layer is already running; start covers a
      // watch that was on before.
      if (running_ && sources_.transitWatchEnabled && sources_.transitWatchEnabled()) common::setPlanningTime(std::nullopt, false);
    });
  }
  paletteListener_ = common::paletteRevision().addListener([this] {
    selectionColour().setValue(common::currentPalette().selectionRed.value);
    if (running_) rebuild();
  });
  update();
}

void LiveAircraftLayer::setWanted(bool wanted) {
  wanted_ = wanted;
  update();
}

void LiveAircraftLayer::update() {
  if (wanted_) {
    start();
  } else {
    stop();
  }
}

void LiveAircraftLayer::start() {
  if (running_) return;
  running_ = true;
  if (sources_.attachPollerListeners) sources_.attachPollerListeners();
  // The map shows the present while the transit watch runs.
  if (sources_.transitWatchEnabled && sources_.transitWatchEnabled()) common::setPlanningTime(std::nullopt, false);
  feed_.acquire(AircraftLiveConsumer::map);
  // Added after acquire, which may publish a snapshot before it returns. The rebuild at the end of
  // start draws that snapshot once everything is connected.
  feedListener_ = feed_.addListener([this] { rebuild(); });
  selectedIdListener_ = map::selectedAircraftId().addListener([this] { onSelectedAircraftIdChanged(); });
  // Seeded with the present record, so that a later notification about the same aircraft is not
  // taken for a new selection.
  seenHexId_ = map::selectedAircraft().value() ? std::optional(map::selectedAircraft().value()->id) : std::nullopt;
  selectedRecordListener_ = map::selectedAircraft().addListener([this] { onSelectedAircraftChanged(); });
  if (sources_.listenPollerState) pollerListener_ = sources_.listenPollerState([this] { rebuild(); });
  chaseListener_ = aircraftChasePoint().addListener([this] { rebuild(); });
  liveLayerLegendState().setValue({.shown = true});
  rebuild();
  // Icons by type once the type table is in; until then the fallbacks.
  if (!AircraftTypeDatabase::instance().loaded()) platform::runDetached(rebuildWhenTypesLoaded());
}

QCoro::Task<> LiveAircraftLayer::rebuildWhenTypesLoaded() {
  // The layer may be destroyed while the table loads. The weak pointer lives in the coroutine, so
  // it can be tested first, before running_ or any other member is read.
  std::weak_ptr<int> alive = alive_;
  co_await loadAircraftTypeDatabase();
  if (!alive.expired() && running_) rebuild();
}

void LiveAircraftLayer::stop() {
  // The clearing below this block runs even when the layer was not running, so an init with the
  // layer unwanted also leaves no markers, shapes or legend behind.
  if (running_) {
    running_ = false;
    // The listeners go before the slot is released and the selection cleared, because both can
    // notify: releasing the last slot publishes an empty snapshot, and clearing the selection may
    // change the values listened to here.
    feedListener_ = {};
    selectedIdListener_ = {};
    selectedRecordListener_ = {};
    pollerListener_ = {};
    chaseListener_ = {};
    seenHexId_.reset();
    feed_.release(AircraftLiveConsumer::map);
  }
  map::clearAircraftSelection();
  clearFeatures();
  liveLayerLegendState().setValue({});
}

void LiveAircraftLayer::clearFeatures() {
  // A zone computation still under way compares this number when it returns and drops its result,
  // so old zones cannot reappear after the clear.
  ++generation_;
  zoneLines_.clear();
  zonePolygons_.clear();
  items_.removeOverlayShapes(kLiveAircraftOwner);
  items_.replaceMarkersWithPrefix(kLiveAircraftMarkerPrefix, {});
  selectedAircraftTransitPoints().setValue({});
}

void LiveAircraftLayer::onSelectedAircraftChanged() {
  const auto& record = map::selectedAircraft().value();
  const std::optional<std::string> hex = record ? std::optional(record->id) : std::nullopt;
  // The record can be replaced by a newer one of the same aircraft; only a change of identifier
  // calls for new drawing.
  if (hex == seenHexId_) return;
  seenHexId_ = hex;
  if (running_) rebuild();
}

void LiveAircraftLayer::onSelectedAircraftIdChanged() {
  const std::optional<std::string>& id = map::selectedAircraftId().value();
  if (!id) {
    // Losing the id clears the rest of the aircraft selection too, and returns without a rebuild
    // of its own.
    map::clearAircraftSelection();
    return;
  }
  // An id that the present snapshot does not hold leaves the record and the camera alone; only the
  // drawing is renewed.
  if (const common::LiveAircraft* found = findAircraft(feed_.snapshot().aircraft, *id)) {
    // Copied because the pointer leads into the feed's snapshot, and a publish set off by the
    // calls below would replace that list.
    const common::LiveAircraft aircraft = *found;
    if (map::mapPopupOverlayShown()) map::dismissMapPopupOverlay();
    map::selectedAircraft().setValue(aircraft);
    focusSelectedAircraft(aircraft);
  }
  rebuild();
}

// Taken by value: the tap can lead to a new list and new markers, and the aircraft must outlast
// both. Other selections are dropped before this one is made, so that the aircraft ends up as the
// only one selected.
void LiveAircraftLayer::onAircraftMarkerTapped(common::LiveAircraft aircraft) {
  if (map::mapPopupOverlayShown()) map::dismissMapPopupOverlay();
  map::clearMapSelection();
  map::clearSelectedPin();
  map::clearHomeSelection();
  map::clearTrackSelection();
  // The record first, then the id that opens the aircraft sheet.
  map::selectAircraft(aircraft);
  rebuild();
}

void LiveAircraftLayer::focusSelectedAircraft(const common::LiveAircraft& aircraft) {
  camera_.moveCamera({.target = common::GeoPoint{aircraft.latitude, aircraft.longitude}});
  // The view target takes metres: an altitude of 10,000 ft is passed on as 3,048 m.
  requestAircraftViewTarget(aircraft.id, bestAltitudeFt(aircraft) * kFeetToMetres, aircraft.latitude,
                            aircraft.longitude);
}

const std::string& LiveAircraftLayer::markerImage(const std::string& icon, std::uint32_t colour) {
  const auto key = std::make_pair(icon, colour);
  auto found = images_.find(key);
  // An image is drawn only for a pair of icon and colour not met before. Two unselected aircraft
  // with the same icon at 9,900 and 10,100 ft both fall on the 10,000 ft colour and share one
  // image.
  if (found == images_.end()) found = images_.emplace(key, aircraftMarkerPng(icon, colour, kMarkerPixelRatio)).first;
  return found->second;
}

// Makes all markers and path dashes anew from the present snapshot, then asks for new zones. The
// map is up to date before the slow part begins, and a call while the layer is stopped does
// nothing.
void LiveAircraftLayer::rebuild() {
  if (!running_) return;
  const std::vector<common::LiveAircraft>& aircraft = feed_.snapshot().aircraft;
  const std::optional<std::string>& selectedId = map::selectedAircraftId().value();
  const AircraftTypeDatabase& types = AircraftTypeDatabase::instance();
  const std::optional<double> zoom = camera_.currentCameraZoom();
  std::vector<map::MapMarker> markers;
  markers.reserve(aircraft.size());
  std::vector<map::MapPolyline> lines;
  lines.reserve(aircraft.size() * 4 + zoneLines_.size());
  for (std::size_t index = 0; index < aircraft.size(); ++index) {
    const common::LiveAircraft& plane = aircraft[index];
    const bool selected = selectedId && plane.id == *selectedId;
    const std::uint32_t colour = selected ? selectionColour().value() : altitudeColour(plane);
    const std::string& image = markerImage(aircraftIconName(types, plane.typeCode, plane.category), colour);
    map::MapMarker marker{.id = kLiveAircraftMarkerPrefix + plane.id,
                          .position = {plane.latitude, plane.longitude},
                          .title = common::aircraftDisplayName(plane),
                          .bitmap = image,
                          .pixelRatio = kMarkerPixelRatio,
                          .width = kAircraftMarkerSize,
                          .height = kAircraftMarkerSize,
                          .rotationDeg = plane.track.value_or(0),
                          .flat = true,
                          // The markers are made anew with every list, so the
                          // index names this aircraft (and the closure stays
                          // small). The tap rebuilds the markers, which
                          // destroys this closure: only copies are used.
                          .onTap =
                              [this, index] {
                                LiveAircraftLayer* self = this;
                                const auto& list = self->feed_.snapshot().aircraft;
                                if (index < list.size()) self->onAircraftMarkerTapped(list[index]);
                              },
                          .drawingOrder = selected ? 31 : 30};
    markers.push_back(std::move(marker));
    // Dash and gap lengths come from the metres one pixel covers at this latitude and zoom, so
    // they fit the zoom at the time of the rebuild.
    const double scale = metresPerPixel(plane.latitude, zoom);
    auto dashes = dashPolyline(predictedTrackPoints(plane), pathDashMetres(scale), pathGapMetres(scale));
    const std::string pathPrefix = std::string(kLiveAircraftOwner) + "_path_" + plane.id + "_";
    for (std::size_t n = 0; n < dashes.size(); ++n) {
      lines.push_back({.id = pathPrefix + std::to_string(n),
                       .points = std::move(dashes[n]),
                       .colour = selected ? selectionColour().value() : kPathColour,
                       .width = 3,
                       .drawingOrder = 3});
    }
  }
  items_.replaceMarkersWithPrefix(kLiveAircraftMarkerPrefix, std::move(markers));
  // The zones of the last computation are drawn again with the new paths; otherwise they would
  // vanish until the next result came in.
  lines.insert(lines.end(), zoneLines_.begin(), zoneLines_.end());
  if (const auto& chase = aircraftChasePoint().value()) {
    // Without a source the radius is 10 km. A radius of zero or less means no ring, and the zone
    // computation likewise treats it as not chasing.
    const double radius = sources_.chaseRadiusM ? sources_.chaseRadiusM() : 10000;
    if (radius > 0) lines.push_back(chaseRing(*chase, radius));
  }
  items_.setOverlayShapes(kLiveAircraftOwner, std::move(lines), zonePolygons_);
  // One computation runs at a time. Requests made meanwhile only set a flag, so five rebuilds
  // during one run lead to one further pass, which reads the newest data.
  if (busy_) {
    again_ = true;
    return;
  }
  platform::runDetached(computeTransitZones());
}

void LiveAircraftLayer::publishZones() {
  // The path dashes shown stay; the zones are replaced.
  std::vector<map::MapPolyline> lines;
  const auto& owners = items_.overlayShapes();
  if (const auto shown = owners.find(kLiveAircraftOwner); shown != owners.end()) {
    for (const map::MapPolyline& line : shown->second.polylines) {
      if (!line.id.starts_with(kZonePrefix)) lines.push_back(line);
    }
  }
  lines.insert(lines.end(), zoneLines_.begin(), zoneLines_.end());
  items_.setOverlayShapes(kLiveAircraftOwner, std::move(lines), zonePolygons_);
}

// Each pass reads its inputs on the UI thread, does the heavy work in the background on copies,
// and then publishes shapes, legend and selected points back on the UI thread. It repeats while a
// rebuild has asked for another pass and the layer still runs.
QCoro::Task<> LiveAircraftLayer::computeTransitZones() {
  busy_ = true;
  std::weak_ptr<int> alive = alive_;
  do {
    // Cleared before the inputs are read: a rebuild that comes during the wait sets it again and
    // is not lost.
    again_ = false;
    const int generation = generation_;
    const std::optional<common::GeoPoint> observer =
        sources_.observer ? sources_.observer() : common::PlanningContext::instance().place().value();
    // Copied for the worker only when there is somewhere to see them from.
    const std::vector<common::LiveAircraft> aircraft =
        observer ? feed_.snapshot().aircraft : std::vector<common::LiveAircraft>{};
    const std::optional<std::string> selectedId = map::selectedAircraftId().value();
    const double chaseRadius = sources_.chaseRadiusM ? sources_.chaseRadiusM() : 10000;
    const std::vector<SkyTargetKind> targets =
        sources_.targets ? sources_.targets() : std::vector<SkyTargetKind>{SkyTargetKind::sun, SkyTargetKind::moon};
    struct Zones {
      std::vector<TransitZoneCandidate> candidates;
      std::vector<std::vector<BodyTransitPoint>> results;
    };
    Zones zones;
    if (observer && !aircraft.empty()) {
      // The pick among thousands of aircraft, their samples and the search
      // all run off the UI loop on copies.
      const auto work = [worker = sources_.zoneWorker, observer = *observer, aircraft, selectedId, chaseRadius,
                         targets] {
        Zones out;
        // Taken once, so that the sky sample and the predicted tracks of all candidates start from
        // the same moment.
        const base::DateTime now = base::DateTime::now().toUtc();
        const TargetSkySample sample = targetSkySampleAt(now, observer.latitude, observer.longitude);
        out.candidates = pickTransitZoneCandidates(aircraft, selectedId, targets, sample, observer.latitude,
                                                   observer.longitude, chaseRadius);
        const bool chasing = chaseRadius > 0;
        std::vector<TransitZoneRequest> requests;
        // Requests keep the order of the candidates, because results are matched to candidates by
        // index further down.
        for (const TransitZoneCandidate& candidate : out.candidates) {
          requests.push_back({.target = candidate.target,
                              .samples = predictedTrackSamples(candidate.aircraft, chasing ? 480 : 180,
                                                               chasing ? 40 : 20, now),
                              .observerLatitude = observer.latitude,
                              .observerLongitude = observer.longitude,
                              .maxDistanceM = kZoneMaxDistanceM});
        }
        if (!requests.empty()) out.results = worker(requests, 0.0);
        return out;
      };
      try {
        zones = co_await platform::runInBackground(work);
      } catch (const std::exception& error) {
        // After a failure zones is still empty, so the pass goes on to remove the earlier zones
        // and the legend shows neither sun nor moon zone.
        platform::logLine(std::string("Aircraft transit zones failed: ") + error.what());
      }
    }
    const std::vector<TransitZoneCandidate>& candidates = zones.candidates;
    const std::vector<std::vector<BodyTransitPoint>>& results = zones.results;
    // Must come before any member is read, since the layer may have been destroyed during the
    // wait.
    if (alive.expired()) co_return;
    // A clear or a stop during the computation makes its result stale.
    if (generation != generation_ || !running_) continue;
    std::vector<map::MapPolyline> lines;
    std::vector<map::MapPolygon> polygons;
    LiveLayerLegendState legend{.shown = true};
    std::vector<common::GeoPoint> selectedPoints;
    const std::uint32_t sunColour = common::currentPalette().sun.value;
    const std::uint32_t moonColour = common::currentPalette().moon.value;
    // The second bound matters when there are fewer results than candidates, as after a pass that
    // had no requests.
    for (std::size_t i = 0; i < candidates.size() && i < results.size(); ++i) {
      const TransitZoneCandidate& candidate = candidates[i];
      const bool sun = candidate.target == SkyTargetKind::sun;
      // Zones of unselected aircraft are dimmed by a factor that multiplies each shape's own
      // opacity: the centre line's 0.9 becomes 0.9 * 0.45 = 0.405.
      const bool drawn = addTransitZone(lines, polygons, candidate.key(), candidate.aircraft,
                                        sun ? sunColour : moonColour, candidate.selected ? 1.0 : 0.45, results[i]);
      // A candidate with fewer than two transit points draws nothing and must not switch on its
      // legend entry.
      if (!drawn) continue;
      (sun ? legend.sunZoneShown : legend.moonZoneShown) = true;
      // If several candidates belong to the selected aircraft, say one for the sun and one for the
      // moon, the first one drawn supplies the points.
      if (candidate.selected && selectedPoints.empty()) {
        for (const BodyTransitPoint& point : results[i]) selectedPoints.push_back({point.latitude, point.longitude});
      }
    }
    // Unchanged zones leave the published shapes alone.
    if (lines != zoneLines_ || polygons != zonePolygons_) {
      // Stored first, because publishZones reads the shapes from these members.
      zoneLines_ = std::move(lines);
      zonePolygons_ = std::move(polygons);
      publishZones();
    }
    // Set even when the shapes are unchanged, so that the legend and the selected points match
    // this pass, including when it found nothing.
    liveLayerLegendState().setValue(legend);
    selectedAircraftTransitPoints().setValue(std::move(selectedPoints));
  } while (again_ && running_);
  busy_ = false;
}

}  // namespace orvane::aerospace
