#pragma once

#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::common::inline context {
class LocationService;
}  // namespace orvane::common::context

namespace orvane::planning {
struct SkyglowLayerState;
}  // namespace orvane::planning

namespace orvane::root {

// What the planning-clock listeners need of the home map and the home
// screen. While a member is empty, the listener that needs it does nothing:
// there is no tile overlay or time-keyed overlay to refresh.
struct PlanningClockMapPort {
  // Replaces the home map's extra tile overlay when its time key for the
  // planning time differs from the key of the overlay shown.
  std::function<void()> refreshStaleTileOverlay{};
  // Rebuilds the home screen's time-keyed overlay when its switch is on and
  // its key for the planning time differs from the one last applied.
  std::function<void()> rebuildStaleTimeKeyedOverlay{};
};
inline common::Port<PlanningClockMapPort> planningClockMapPort{"root/startup/PlanningClockMapPort",
                                                               common::PortNeed::optional};

// Copies the location service's sky brightness of the planning place into
// the skyglow layer; when it changed and skyglow data is loaded, raises the
// layer's revision so that its views redraw.
void syncSkyBrightness(const common::LocationService& service, planning::SkyglowLayerState& layer);

// While the planning place follows the device, makes a known device position
// (not exactly 0, 0; no locate running, none failed) the planning place.
void followDeviceLocation(const common::LocationService& service);

// Registers the listeners on the planning clock and the location service for
// the life of the process, after one sky-brightness sync. Only the first
// call acts.
void installPlanningListeners();

}  // namespace orvane::root
