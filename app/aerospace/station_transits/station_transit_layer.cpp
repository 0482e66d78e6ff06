/*
 * Draws the published transit set as corridors, centre lines and an optional common window, and
 * turns map picks and preview requests into a planning place, a planning time and a camera
 * direction. attachListeners ties it to the path, selection and viewfinder notifiers, whose
 * changes lead to a redraw, a clear or a hand-over of satellites. Between calls, shown_ tells a
 * first draw from a redraw, satellitesPublished_ makes a clear leave the viewfinder's satellites
 * in place, and lastPickedPoint_ lets a preview reuse the pin the user has just set.
 */
#include "aerospace/station_transits/station_transit_layer.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "aerospace/satellites/core/transit_geodesy.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "aerospace/station_transits/core/station_transit_view.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/viewfinder_transit_satellites.h"
#include "common/context/planning_context.h"
#include "common/settings/theme_state.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "platform/core/async.h"

namespace orvane::aerospace {

namespace {

// About a tenth of a millimetre on the ground, so this tests for the same point and not for a near
// one.
constexpr double kSamePointDeg = 1e-9;
constexpr double kWindowZoom = 15;

// Replaces the top byte and keeps the colour: 0.55 gives 140, or 0x8C. The opacity has to lie
// between 0 and 1.
std::uint32_t withOpacity(std::uint32_t colour, double opacity) {
  return (colour & 0x00FFFFFFu) | (static_cast<std::uint32_t>(std::lround(opacity * 255)) << 24);
}

StationTransitQuery queryOf(const TransitPathEntry& entry) { return {entry.baseName, entry.elements, entry.sizeKm}; }

// The set must have entries, or the upper bound of the clamp would be -1, below the lower one.
// With three entries, -1 becomes 0 and 7 becomes 2.
std::size_t clampedIndex(const TransitPathSet& set, int index) {
  return static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(set.entries.size()) - 1));
}

// Started without waiting, as the pick handler that calls this is no coroutine; the preview awaits
// its aiming instead.
void aimSharedCamera(const StationTransitPrediction& prediction) {
  platform::runDetached(map::homeMapPinSettings().aimCameraAt(prediction.bodyAzimuthDeg, prediction.bodyAltitudeDeg));
}

}  // namespace

// Corridors can overlap, so of those holding the point the one with the nearest centre line is
// chosen: at 0.8 and 0.3 km the second wins. An entry whose distance is unknown counts as 0 km,
// and no later entry can then displace it. Empty when the point lies in none.
std::optional<std::size_t> corridorEntryAt(const TransitPathSet& set, const common::GeoPoint& point) {
  std::optional<std::size_t> chosen;
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < set.entries.size(); ++i) {
    const TransitMapGeometry& geometry = set.entries[i].geometry;
    if (!insideCorridor(geometry.outline, point.latitude, point.longitude)) continue;
    const double distance =
        distanceToCentreLineKm(geometry.centreLine, geometry.nearestCentrePoint, point.latitude, point.longitude)
            .value_or(0);
    // Strictly nearer only: the earlier entry wins a tie and NaN never wins.
    if (distance < nearest) {
      nearest = distance;
      chosen = i;
    }
  }
  return chosen;
}

StationTransitLayer::StationTransitLayer(map::HomeMapItems& items, map::HomeMapCamera& camera)
    : items_(items), camera_(camera) {}

void StationTransitLayer::attachListeners() {
  // A second call must not register the listeners twice.
  if (!listeners_.empty()) return;
  listeners_.push_back(stationTransitPaths().addListener([this] { refreshStationTransitLayer(); }));
  listeners_.push_back(stationTransitSelected().addListener([this] { onTransitSelectionChanged(); }));
  listeners_.push_back(map::viewfinderModeActive().addListener([this] {
    // Opening the viewfinder hands it the shown transit's spacecraft (the
    // home screen's part, done here where the set is known).
    const std::shared_ptr<const TransitPathSet> set = stationTransitPaths().value();
    if (map::viewfinderModeActive().value() && set && !set->entries.empty()) {
      showTransitSatellitesInViewfinder(*this, *set);
    }
    onViewfinderShownChanged();
  }));
  // Draws a set that was published before the listeners existed.
  refreshStationTransitLayer();
}

void StationTransitLayer::refreshStationTransitLayer() {
  // Holding the pointer keeps the set alive while it is drawn, even if another is published
  // meanwhile.
  const std::shared_ptr<const TransitPathSet> set = stationTransitPaths().value();
  if (!set) {
    clearStationTransitLayer();
    return;
  }
  drawTransitPaths(*set);
}

void StationTransitLayer::drawTransitPaths(const TransitPathSet& set) {
  if (set.entries.empty()) {
    clearStationTransitLayer();
    return;
  }
  const std::uint32_t base = transitBaseColour(set);
  const std::uint32_t secondSource = halfwayToWhite(base);
  const std::string owner = kStationTransitOverlayOwner;
  std::vector<map::MapPolygon> polygons;
  std::vector<map::MapPolyline> polylines;
  for (std::size_t i = 0; i < set.entries.size(); ++i) {
    const TransitPathEntry& entry = set.entries[i];
    // Skipped entries keep the positions of those after them in the ids.
    if (!entry.geometry.outline) continue;
    // The lighter colour serves to tell sources apart, so a lone entry keeps the base colour
    // whatever its source.
    const std::uint32_t colour = set.entries.size() >= 2 && entry.source == "OEM" ? secondSource : base;
    const int order = static_cast<int>(i);
    polygons.push_back({.id = owner + "_corridor_" + std::to_string(i),
                        .outerRing = pathPointsToGeoPoints(*entry.geometry.outline),
                        .strokeColour = withOpacity(colour, 0.55),
                        .strokeWidth = 1,
                        .fillColour = withOpacity(colour, 0.16),
                        .drawingOrder = order});
    polylines.push_back({.id = owner + "_center_" + std::to_string(i),
                         .points = pathPointsToGeoPoints(entry.geometry.centreLine.value_or(std::vector<LatLngPair>{})),
                         .colour = colour | 0xFF000000u,
                         .width = 4,
                         .drawingOrder = order + 3});
  }
  if (set.window) {
    const std::uint32_t good = common::currentPalette().statusGood.value;
    polygons.push_back({.id = owner + "_simultaneous",
                        .outerRing = pathPointsToGeoPoints(set.window->outline),
                        .strokeColour = good | 0xFF000000u,
                        .strokeWidth = 2,
                        .fillColour = withOpacity(good, 0.5),
                        .drawingOrder = 20});
  }
  items_.setOverlayShapes(owner, std::move(polylines), std::move(polygons));

  // Only the first draw after a clear frames the strip; later redraws leave
  // the user's view alone.
  if (!shown_) {
    LatLngPair focus;
    double zoom = kWindowZoom;
    // A common window is framed at its centre with a fixed zoom. Without one the zoom follows from
    // the set's window distance and the latitude of the focus.
    if (set.window) {
      focus = {set.window->centreLatitude, set.window->centreLongitude};
    } else {
      const TransitMapGeometry& first = set.entries.front().geometry;
      focus = first.nearestCentrePoint.value_or(first.observerPoint);
      zoom = zoomForCorridorWidth(set.windowDistanceKm, focus[0]);
    }
    camera_.moveCamera({.target = common::GeoPoint{focus[0], focus[1]}, .zoom = zoom});
  }
  shown_ = true;
}

void StationTransitLayer::clearStationTransitLayer() {
  if (!shown_) return;
  shown_ = false;
  items_.removeOverlayShapes(kStationTransitOverlayOwner);
  // While the viewfinder is using published satellites they stay, and onViewfinderShownChanged
  // withdraws them once it closes.
  if (!satellitesPublished_) setViewfinderSatellites(std::nullopt, std::nullopt);
}

// The other half of the clear: it acts when the viewfinder closes after satellites were published.
// If a set is still drawn the satellites stay, and with the flag now down the next clear removes
// them.
void StationTransitLayer::onViewfinderShownChanged() {
  if (map::viewfinderModeActive().value() || !satellitesPublished_) return;
  satellitesPublished_ = false;
  if (!stationTransitPaths().value()) setViewfinderSatellites(std::nullopt, std::nullopt);
}

void StationTransitLayer::onTransitSelectionChanged() {
  const bool selected = stationTransitSelected().value();
  // The remembered pick belongs to the selection that has ended and must not decide which pin a
  // later preview reuses.
  if (!selected) lastPickedPoint_.reset();
  if (const auto& step = stationTransitViewfinderPort.get().setTimeScaleStep) step(selected ? 2 : 0);
}

// The port offers just a toggle, so the state is read first; toggling blindly would switch off an
// overlay that is already on. Without both functions nothing happens.
void StationTransitLayer::showStationsOverlay() {
  const StationTransitViewfinderPort& viewfinder = stationTransitViewfinderPort.get();
  if (viewfinder.stationsOverlayOn && viewfinder.toggleStationsOverlay && !viewfinder.stationsOverlayOn()) {
    viewfinder.toggleStationsOverlay();
  }
}

// Returns true when the layer has used the pick, and false when nothing is selected or the point
// lies outside the shapes that count. With a common window that is the window alone; its corridors
// are not tried.
bool StationTransitLayer::handleStationTransitPick(const common::GeoPoint& point) {
  if (!stationTransitSelected().value()) return false;
  // Recorded before the shapes are tested, so a pick outside them can still be matched with the
  // camera pin later.
  if (!placingPin_) lastPickedPoint_ = point;
  // Also keeps the chosen entry valid below, should the planning changes cause another set to be
  // published.
  const std::shared_ptr<const TransitPathSet> set = stationTransitPaths().value();
  if (!set || set->entries.empty()) return false;
  const double lat = point.latitude, lng = point.longitude;

  if (!set->window) {
    const std::optional<std::size_t> index = corridorEntryAt(*set, point);
    if (!index) return false;
    const TransitPathEntry* chosen = &set->entries[*index];
    common::setPlanningLocation(point);
    // The transit is predicted anew for the picked place, and the planning time follows that
    // result, not the time stored in the entry.
    const StationTransitPrediction prediction = kStationTransitEngine.predictStationTransit(
        queryOf(*chosen), chosen->prediction.target, chosen->prediction.time, lat, lng);
    common::setPlanningTime(prediction.time);
    showStationsOverlay();
    aimSharedCamera(prediction);
    return true;
  }

  const CommonTransitWindow& window = *set->window;
  if (!insideRegion(window.outline, lat, lng)) return false;
  common::setPlanningLocation(point);
  const StationTransitPrediction prediction = kStationTransitEngine.predictStationTransitAt(
      queryOf(set->entries.front()), window.target, window.baseTime, lat, lng);
  // The planning time is the window's own moment; the prediction supplies just the direction to
  // aim at.
  common::setPlanningTime(window.baseTime);
  showStationsOverlay();
  showTransitSatellitesInViewfinder(*this, *set);
  aimSharedCamera(prediction);
  return true;
}

// The set is taken by value so that it lives in the coroutine across the wait, and the QPointer
// turns null if the widget is destroyed. A missing or hidden view, or a set without entries, ends
// the preview before anything is changed.
QCoro::Task<> StationTransitLayer::previewTransitInViewfinder(QPointer<const QWidget> view, TransitPathSet set,
                                                              int index) {
  if (!view || !view->isVisible()) co_return;
  if (set.entries.empty()) co_return;
  const TransitPathEntry entry = set.entries[clampedIndex(set, index)];
  // A pin that already suits the set is kept; otherwise one is placed on the set's focus point.
  const std::optional<common::GeoPoint> pin = reusableCameraPin(set);
  common::GeoPoint point;
  if (pin) {
    point = *pin;
  } else {
    const LatLngPair focus = transitFocusPoint(set, index);
    point = {focus[0], focus[1]};
    // The placement offers the pick back to this layer; the flag keeps the
    // layer's own point out of the last picked one.
    placingPin_ = true;
    try {
      map::placeHomeMapPin(common::HomeMapPinKind::camera, point, {.keepCameraHeight = true});
    } catch (...) {
      // The flag has to come down on failure too, or later picks by the user would no longer be
      // recorded.
      placingPin_ = false;
      throw;
    }
    placingPin_ = false;
  }
  map::clearSelectedPin();
  common::setPlanningLocation(point);
  camera_.moveCamera({.target = point, .animate = false});

  // With a common window the entry's time is passed to the same call a window pick uses; otherwise
  // the transit is predicted anew for the point, as for a corridor pick.
  const StationTransitPrediction prediction =
      set.window ? kStationTransitEngine.predictStationTransitAt(queryOf(entry), entry.prediction.target,
                                                                 entry.prediction.time, point.latitude, point.longitude)
                 : kStationTransitEngine.predictStationTransit(queryOf(entry), entry.prediction.target,
                                                               entry.prediction.time, point.latitude, point.longitude);
  common::setPlanningTime(prediction.time);
  showStationsOverlay();
  showTransitSatellitesInViewfinder(*this, set);
  // The viewfinder's own aiming goes first when the port provides it; the shared camera settings
  // are the fallback.
  if (const auto& aim = stationTransitViewfinderPort.get().aimViewfinderAt) {
    co_await aim(prediction.bodyAzimuthDeg, prediction.bodyAltitudeDeg);
  } else {
    co_await map::homeMapPinSettings().aimCameraAt(prediction.bodyAzimuthDeg, prediction.bodyAltitudeDeg);
  }
}

// Goes from the most to the least specific: window centre, nearest centre point, middle of the
// centre line, then the prediction's observer. A line of 9 points gives index 4.
LatLngPair StationTransitLayer::transitFocusPoint(const TransitPathSet& set, int index) const {
  if (set.window) return {set.window->centreLatitude, set.window->centreLongitude};
  const TransitPathEntry& entry = set.entries[clampedIndex(set, index)];
  if (entry.geometry.nearestCentrePoint) return *entry.geometry.nearestCentrePoint;
  if (entry.geometry.centreLine && !entry.geometry.centreLine->empty()) {
    return (*entry.geometry.centreLine)[entry.geometry.centreLine->size() / 2];
  }
  return {entry.prediction.observerLat, entry.prediction.observerLng};
}

std::optional<common::GeoPoint> StationTransitLayer::reusableCameraPin(const TransitPathSet& set) const {
  const std::optional<common::GeoPoint> pin = map::cameraPinLocation().value();
  if (!pin) return std::nullopt;
  // A pin on the user's last pick is reused even outside every shape, so the preview leaves a
  // deliberately chosen place alone.
  if (lastPickedPoint_ && std::abs(lastPickedPoint_->latitude - pin->latitude) < kSamePointDeg &&
      std::abs(lastPickedPoint_->longitude - pin->longitude) < kSamePointDeg) {
    return pin;
  }
  // With a common window just its outline counts; a pin inside a single corridor but outside the
  // window is not reused.
  if (set.window) {
    if (insideRegion(set.window->outline, pin->latitude, pin->longitude)) return pin;
    return std::nullopt;
  }
  for (const TransitPathEntry& entry : set.entries) {
    if (insideCorridor(entry.geometry.outline, pin->latitude, pin->longitude)) return pin;
  }
  return std::nullopt;
}

}  // namespace orvane::aerospace
