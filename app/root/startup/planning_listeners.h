#pragma once

namespace orvane::common::inline context {
class LocationService;
}  // namespace orvane::common::context

namespace orvane::planning {
struct SkyglowLayerState;
}  // namespace orvane::planning

namespace orvane::root {

// Copies the location service's sky brightness of the planning place into
// the skyglow layer; when it changed and skyglow data is loaded, raises the
// layer's revision so that its views redraw.
void syncSkyBrightness(const common::LocationService& service, planning::SkyglowLayerState& layer);

// While the planning place follows the device, makes a known device position
// (not exactly 0, 0; no locate running, none failed) the planning place.
void followDeviceLocation(const common::LocationService& service);

// Registers the listeners on the location service for the life of the
// process, after one sky-brightness sync. Only the first call acts.
void installPlanningListeners();

}  // namespace orvane::root
