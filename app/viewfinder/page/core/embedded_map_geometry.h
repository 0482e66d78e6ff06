#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::viewfinder {

// The delays of the map panel's life.
inline constexpr std::chrono::milliseconds kMapPanelRemovalDelay{220};
inline constexpr std::chrono::milliseconds kMapRecentreRetryDelay{120};
// Attempts of the recentring that follows opening, and of any other.
inline constexpr int kMapRecentreAttemptsOnOpen = 40;
inline constexpr int kMapRecentreAttempts = 8;

// The map centre (degrees) that puts `camera` a quarter of the panel's height
// (logical pixels) below the middle of a north-up Web Mercator map at `zoom`.
// The result's latitude is kept within +-85.
common::GeoPoint mapCentreForCamera(const common::GeoPoint& camera, double zoom, double panelHeight);

// The embedded map's zoom the page takes from the home map's view (`mapZoom`
// within 3..21) when it differs from the page's by 0.001 or more (or the
// page has none); none otherwise.
std::optional<double> embeddedMapZoomChange(double mapZoom, std::optional<double> pageZoom);

// The panel's height is miniMapHeight and the step of its direction pad
// miniMapGroundScale (viewfinder_body_layout.h).

// Whether the map panel is part of the page and whether it shows open. It is
// mounted collapsed, expanded a frame later, collapsed on close and removed
// kMapPanelRemovalDelay later unless it was expanded again.
struct MapPanelPhase {
  bool mounted = false;
  bool expanded = false;
  friend bool operator==(const MapPanelPhase&, const MapPanelPhase&) = default;
};
MapPanelPhase mapPanelOpened(MapPanelPhase phase);
// The frame after opening: expanded, while the page is shown and the panel mounted.
MapPanelPhase mapPanelFrameAfterOpening(MapPanelPhase phase, bool pageShown);
MapPanelPhase mapPanelClosed(MapPanelPhase phase);
// The removal delay has passed: unmounted, while the page is shown and the
// panel still collapsed.
MapPanelPhase mapPanelRemovalDue(MapPanelPhase phase, bool pageShown);

// One recentring of the panel's map on the camera pin.
struct MapRecentreAttempt {
  int generation = 0;
  bool animate = false;
  int attemptsLeft = kMapRecentreAttempts;
  common::GeoPoint camera;
  friend bool operator==(const MapRecentreAttempt&, const MapRecentreAttempt&) = default;
};

// A recentring asked of the panel: only a forced one with a camera pin acts;
// it takes the generation after `lastGeneration`.
std::optional<MapRecentreAttempt> mapRecentreRequest(bool force, std::optional<common::GeoPoint> cameraPin,
                                                     bool animate, int attempts, int lastGeneration);

// What the recentring reads of the page and the home map at each try.
struct MapRecentreSituation {
  int newestGeneration = 0;
  bool pageShown = false;
  bool panelExpanded = false;
  int attachedMapViews = 0;
  int attachedMapViewsAtOpening = 0;
  double processMapZoom = 0;   // the process-wide embedded map zoom
  double cameraDirection = 0;  // degrees, the shared camera direction
  double panelHeight = 0;      // logical pixels
};

// The move the recentring asks of the home map camera (tilt 0).
struct MapRecentreMove {
  common::GeoPoint target;
  double zoom = 0;     // also the page's embedded map zoom from now on
  double bearing = 0;  // degrees, 0..360
  bool animate = false;
  friend bool operator==(const MapRecentreMove&, const MapRecentreMove&) = default;
};

// One try of the recentring loop. Nothing while the page is hidden, the panel
// collapsed or a newer recentring was asked. The map is moved while it has
// fewer than 2 views or more than at opening, at the process-wide zoom
// clamped to 3..21 (`move` answers whether the map
// then reports a camera target, which ends the loop); otherwise, or without a
// target, the loop tries again after kMapRecentreRetryDelay with one attempt
// less while more than one is left. Returns the next try, or none at the end.
std::optional<MapRecentreAttempt> mapRecentreStep(const MapRecentreAttempt& attempt,
                                                  const MapRecentreSituation& situation,
                                                  const std::function<bool(const MapRecentreMove&)>& move);

// The bottom panel's drag limits (logical pixels) and its release speed limit.
inline constexpr double kBottomPanelDragMinHeight = 60;
inline constexpr double kBottomPanelKeepMinHeight = 160;
inline constexpr double kBottomPanelSlowReleaseSpeed = 500;  // px/s downward

// The bottom panel's height as shown is bottomPanelHeight
// (viewfinder_body_layout.h): free until the user drags.

// The stored height at a drag's start: the one stored, else the panel's
// rendered height (120 when unknown) within 120..0.7 x screen.
double bottomPanelDragStart(std::optional<double> stored, std::optional<double> renderedHeight, double screenHeight);
// The stored height after a drag by `deltaY` (positive downward makes it
// lower), within 60..0.7 x screen while the finger is down.
double bottomPanelDragUpdate(std::optional<double> stored, double deltaY, double screenHeight);
// The height kept at release, or none when the panel closes: it stays when
// released at most 500 px/s downward at a height of at least 160 (120 when
// none is stored), then at least 120.
std::optional<double> bottomPanelDragEnd(std::optional<double> stored, double downwardSpeed, double screenHeight);

// The bottom-panel state to tell the page's creator (open while the
// depth-of-field panel or the drone settings sheet is), or none when it is
// what was told last and `force` is off.
std::optional<bool> bottomPanelReport(bool dofPanelOpen, bool droneSheetOpen, bool lastReported, bool force);

}  // namespace orvane::viewfinder
