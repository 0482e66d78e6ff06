/*
 * Holds the geometry and the small state steps behind the embedded map panel and the bottom panel.
 * Each function takes the current state and returns the next, or none when there is nothing to do,
 * and keeps nothing itself; timers and storage belong to the caller. For the map, opening,
 * expanding, closing and removal are separate steps on one phase, while recentring passes an
 * attempt from try to try until it succeeds, runs out or is superseded.
 */
#include "viewfinder/page/core/embedded_map_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/web_mercator.h"
#include "viewfinder/page/core/viewfinder_body_layout.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

namespace {

constexpr double kMaxCentreLatitude = 85;
constexpr double kBottomPanelMinHeight = 120;
constexpr double kEmbeddedMapZoomTolerance = 0.001;

// v within lo..hi; lo wins when the range is empty.
double within(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

double bottomPanelMaxHeight(double screenHeight) { return 0.7 * screenHeight; }

}  // namespace

common::GeoPoint mapCentreForCamera(const common::GeoPoint& camera, double zoom, double panelHeight) {
  const common::PlanePoint unit = common::webMercatorFraction(camera);
  // The world is 256 x 2^zoom pixels high and y grows southward, so subtracting moves the centre
  // north. At zoom 3 a 400 pixel panel shifts it by 100 / 2048 of the world.
  const double y = unit.y - panelHeight / 4 / (256 * std::exp2(zoom));
  const double latitude = (2 * std::atan(std::exp((1 - 2 * y) * std::numbers::pi)) - std::numbers::pi / 2) * 180 /
                          std::numbers::pi;
  return {std::clamp(latitude, -kMaxCentreLatitude, kMaxCentreLatitude), 360 * unit.x - 180};
}

// The old phase is ignored, so reopening during a close starts collapsed again.
MapPanelPhase mapPanelOpened(MapPanelPhase) { return {.mounted = true, .expanded = false}; }

MapPanelPhase mapPanelFrameAfterOpening(MapPanelPhase phase, bool pageShown) {
  if (pageShown && phase.mounted) phase.expanded = true;
  return phase;
}

MapPanelPhase mapPanelClosed(MapPanelPhase phase) {
  phase.expanded = false;
  return phase;
}

MapPanelPhase mapPanelRemovalDue(MapPanelPhase phase, bool pageShown) {
  if (pageShown && !phase.expanded) phase.mounted = false;
  return phase;
}

std::optional<MapRecentreAttempt> mapRecentreRequest(bool force, std::optional<common::GeoPoint> cameraPin,
                                                     bool animate, int attempts, int lastGeneration) {
  if (!force || !cameraPin) return std::nullopt;
  // The pin is copied now; later tries aim at this point even if the camera moves meanwhile.
  return MapRecentreAttempt{lastGeneration + 1, animate, attempts, *cameraPin};
}

std::optional<MapRecentreAttempt> mapRecentreStep(const MapRecentreAttempt& attempt,
                                                  const MapRecentreSituation& situation,
                                                  const std::function<bool(const MapRecentreMove&)>& move) {
  if (!situation.pageShown || !situation.panelExpanded || attempt.generation != situation.newestGeneration) {
    return std::nullopt;
  }
  // When the view counts do not allow a move, the try still uses up an attempt.
  if (situation.attachedMapViews < 2 || situation.attachedMapViews > situation.attachedMapViewsAtOpening) {
    const double zoom = clampEmbeddedMapZoom(situation.processMapZoom);
    const MapRecentreMove wanted{.target = mapCentreForCamera(attempt.camera, zoom, situation.panelHeight),
                                 .zoom = zoom,
                                 .bearing = std::fmod(std::fmod(situation.cameraDirection, 360) + 360, 360),
                                 .animate = attempt.animate};
    if (move(wanted)) return std::nullopt;
  }
  // The current try counts, so a request with 8 attempts runs at most 8 times.
  if (attempt.attemptsLeft <= 1) return std::nullopt;
  MapRecentreAttempt next = attempt;
  --next.attemptsLeft;
  return next;
}

double bottomPanelDragStart(std::optional<double> stored, std::optional<double> renderedHeight, double screenHeight) {
  // A stored height is returned as it is, without the limits applied to a rendered one.
  if (stored) return *stored;
  return within(renderedHeight.value_or(kBottomPanelMinHeight), kBottomPanelMinHeight,
                bottomPanelMaxHeight(screenHeight));
}

double bottomPanelDragUpdate(std::optional<double> stored, double deltaY, double screenHeight) {
  // With 200 stored, dragging down by 30 gives 170. On a screen of 800 the upper limit is 560.
  return within(stored.value_or(kBottomPanelMinHeight) - deltaY, kBottomPanelDragMinHeight,
                bottomPanelMaxHeight(screenHeight));
}

std::optional<double> bottomPanelDragEnd(std::optional<double> stored, double downwardSpeed, double screenHeight) {
  const double height = stored.value_or(kBottomPanelMinHeight);
  // Exactly 500 px/s at exactly 160 still keeps the panel. With no stored height the 120 used here
  // is below 160, so the panel closes at any speed.
  if (downwardSpeed > kBottomPanelSlowReleaseSpeed || height < kBottomPanelKeepMinHeight) return std::nullopt;
  return bottomPanelHeight(height, screenHeight);
}

std::optional<bool> bottomPanelReport(bool dofPanelOpen, bool droneSheetOpen, bool lastReported, bool force) {
  const bool open = dofPanelOpen || droneSheetOpen;
  if (open == lastReported && !force) return std::nullopt;
  return open;
}

std::optional<double> embeddedMapZoomChange(double mapZoom, std::optional<double> pageZoom) {
  // NaN has to be caught first, since its comparison with the tolerance would be false and it
  // would pass as a change.
  if (std::isnan(mapZoom)) return std::nullopt;
  const double zoom = clampEmbeddedMapZoom(mapZoom);
  // Compared after clamping: a map at 22 and a page at 21 report no change.
  if (pageZoom && std::abs(zoom - *pageZoom) < kEmbeddedMapZoomTolerance) return std::nullopt;
  return zoom;
}

}  // namespace orvane::viewfinder
