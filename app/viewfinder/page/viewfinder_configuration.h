#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "common/geo/geo_point.h"
#include "platform/core/listenable.h"
#include "platform/core/value_notifier.h"

namespace orvane::viewfinder {

// What the viewfinder draws: terrain and sky, or the sky alone.
enum class ViewfinderSceneMode { full, skyOnly };

// What the page tells the view that opened it. Each is optional.
struct ViewfinderCreatorCallbacks {
  // The page asks to be closed (its back action outside the aerial mode).
  std::function<void()> close{};
  // The embedded map panel is shown or gone.
  std::function<void(bool)> mapPanelShown{};
  // The page went full screen or left it (the creator hides its top controls).
  std::function<void(bool)> fullscreenChanged{};
  // The focus sheet is shown or an aerial flight runs; repeated values are
  // not sent unless forced.
  std::function<void(bool)> panelStateChanged{};
  // The page's bottom panel is open (the creator hides its date-time panel).
  std::function<void(bool)> bottomPanelOpen{};
  // The page entered the map-link mode (true), or left it or closed (false).
  std::function<void(bool)> mapLinkModeChanged{};
};

// The configuration the viewfinder's opener gives it on each rebuild: the
// page's parameters. The fields the viewfinder compares between two rebuilds
// come first.
struct ViewfinderConfiguration {
  // The viewpoint; none before the parent knows one.
  std::optional<common::GeoPoint> location;
  ViewfinderSceneMode sceneMode = ViewfinderSceneMode::full;
  // While on, the viewfinder follows the live aircraft store and refreshes its
  // aircraft overlay (unless its own aircraft setting is off).
  bool liveOverlays = false;
  // The view the viewfinder starts from: degrees, degrees and millimetres;
  // none for the settings' defaults.
  std::optional<double> initialHeading;
  std::optional<double> initialPitch;
  std::optional<double> focalLength;
  // Raised by the parent to ask the viewfinder to leave its busy modes.
  bool endBusyModes = false;
  // Each change makes the viewfinder re-read its scene inputs; compared by
  // identity. Not owned: the parent keeps it alive while it is configured here.
  platform::Listenable* inputsNotifier = nullptr;

  // The identity of the page ("vr", "workspace-vr", "plan-preview-…"); a new
  // key makes a new page.
  std::string key;
  // With `initialHeading` and `initialPitch` both given, the view keeps that
  // direction: aim and target requests are ignored.
  // The camera's height above the surface (m) and the surface's elevation
  // under it (m); none: the camera pin's.
  std::optional<double> cameraHeight;
  std::optional<double> groundElevation;
  // The page restores the saved background on its first frame and saves the
  // backgrounds the user requests (never in the sky-only mode).
  bool persistBackground = false;
  // The page follows the camera pin while it is dragged on the map.
  bool followPinsEnabled = false;
  // Whether the page is active; absent or holding nothing counts as active.
  // Not owned.
  platform::ValueNotifier<std::optional<bool>>* activeNotifier = nullptr;
  // The height a panel of the opener takes over the bottom of the page
  // (logical px); none: the home map's shared value. Not owned.
  platform::ValueNotifier<double>* bottomOccupancy = nullptr;
  // The pane's size when the page lives in a workspace pane (logical px).
  std::optional<std::pair<int, int>> viewportOverride;
  ViewfinderCreatorCallbacks callbacks;
};

}  // namespace orvane::viewfinder
