#pragma once

#include <vector>

#include "map/state/home_map_controller.h"
#include "map/state/map_layer.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// The overlay owner of the depth-of-field circles.
inline constexpr const char* kDepthOfFieldOwner = "dof_overlay";

// Keeps the depth-of-field circles around the camera pin in the controller
// (owner "dof_overlay") while the map switch is on or the camera pin's
// depth-of-field sheet is open, and while the camera pin is placed: the
// near and far limits of sharpness, the focus distance and the hyperfocal
// distance of the planned shot. Shows nothing itself; every map engine draws
// the circles. Mounted with the home map; UI thread.
class DepthOfFieldCirclesHost : public MapLayer {
 public:
  explicit DepthOfFieldCirclesHost(HomeMapController& controller = HomeMapController::instance());
  ~DepthOfFieldCirclesHost() override;
  DepthOfFieldCirclesHost(const DepthOfFieldCirclesHost&) = delete;
  DepthOfFieldCirclesHost& operator=(const DepthOfFieldCirclesHost&) = delete;

  // Writes the circles for the current inputs, or removes the owner.
  void rebuild();

 private:
  HomeMapController& controller_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
