/*
 * Holds the process-wide slots through which viewfinder pages and other features exchange a view,
 * a requested background and a panorama request, and picks the camera point a page shows. Each
 * slot is a function-local static, built on first use.
 */
#include "viewfinder/page/viewfinder_page_state.h"

#include "viewfinder/scene_loading/retained_scene.h"

#include "common/context/planning_context.h"
#include "map/pins/home_map_pins.h"

namespace orvane::viewfinder {

platform::ValueNotifier<std::optional<PublishedViewfinderView>>& publishedViewfinderView() {
  static platform::ValueNotifier<std::optional<PublishedViewfinderView>> view{std::nullopt};
  return view;
}

platform::ValueNotifier<std::optional<ViewfinderBackground>>& pendingViewfinderBackground() {
  static platform::ValueNotifier<std::optional<ViewfinderBackground>> background{std::nullopt};
  return background;
}

platform::ValueNotifier<bool>& pendingViewfinderPanoramaRequest() {
  static platform::ValueNotifier<bool> request{false};
  return request;
}

void resetViewfinderPageSlotsForTesting() {
  // The values are cleared in place, so references to the notifiers that callers already hold stay
  // valid.
  publishedViewfinderView().setValue(std::nullopt);
  pendingViewfinderBackground().setValue(std::nullopt);
  pendingViewfinderPanoramaRequest().setValue(false);
  retainedSceneSlot().reset();
}

std::optional<common::GeoPoint> viewfinderCameraPoint(const ViewfinderConfiguration& params) {
  // Sources are tried in order and read at call time; the planning place is returned even when it
  // is empty.
  if (params.location) return params.location;
  if (const std::optional<common::GeoPoint> pin = map::cameraPinLocation().value()) return pin;
  return common::context::PlanningContext::instance().place().value();
}

}  // namespace orvane::viewfinder
