#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "map/engines/core/home_map_style.h"
#include "map/state/home_map_camera.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The map type chosen inside the aircraft chase view: hybrid at the start of
// a run, kept (not stored) across chase views of the same run. While a chase
// view is open the home map's type (map::homeMapTypeChoice) follows it.
platform::ValueNotifier<map::HomeMapType>& chaseMapType();
// The user closed the live aircraft layer from the map legend.
platform::ValueNotifier<bool>& aircraftLayerDismissed();
// The open chase views; while at least 1 the live aircraft layer stays shown.
platform::ValueNotifier<int>& openChaseViewCount();
// A chase view is open.
platform::ValueNotifier<bool>& chaseViewOpen();

// Clears the dismissal and counts one more open chase view.
void countChaseViewOpen();
// Counts one open chase view less, never below 0.
void countChaseViewClosed();

// What a chase view borrows from the home map while it is open and gives
// back when it closes. The view owns it; UI thread.
struct AircraftChaseState {
  // The home map's camera when the view opened.
  std::optional<map::HomeMapCamera::PendingCamera> savedCamera;
  // The Sun-and-Moon overlay switch and the home map's type before the view.
  std::optional<bool> keptSkyOverlaysSwitch;
  std::optional<map::HomeMapType> keptMapType;
  // Set by the view when it leaves the map as it is on closing.
  bool keepsMapAsItIs = false;
  // The view's rebuild, run when its map type, the chase target or the home
  // map's camera changes.
  std::function<void()> rebuild;
  // What the view listens to while open.
  platform::ListenerHandle mapTypeListener;
  std::vector<platform::ListenerHandle> listeners;
};

// The opening steps: saves the home map's camera, turns the Sun-and-Moon
// overlays off and the home map to the chase map type (keeping both),
// follows the chase map type, counts the view open and starts listening.
void enterAircraftChaseView(AircraftChaseState& view);
// The closing steps: gives the switch back, and unless the view keeps the
// map, the home map's type and camera (without animation); counts the view
// closed, stops listening and removes the overlay owner "aircraft_chase".
void leaveAircraftChaseView(AircraftChaseState& view);

}  // namespace orvane::aerospace
