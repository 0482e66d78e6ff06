/*
 * Holds three process-wide notifiers, each created on its first call and deliberately never
 * deleted, so references to them stay valid even while other static objects are destroyed at exit.
 */
#include "map/overlays/rockets/rocket_launch_state.h"

namespace orvane::map {

platform::ValueNotifier<std::optional<SelectedRocketLaunch>>& selectedRocketLaunch() {
  static auto* selection = new platform::ValueNotifier<std::optional<SelectedRocketLaunch>>(std::nullopt);
  return *selection;
}

platform::ValueNotifier<std::string>& rocketTrajectorySource() {
  static auto* source = new platform::ValueNotifier<std::string>("auto");
  return *source;
}

platform::ValueNotifier<bool>& rocketLaunchViewOpen() {
  static auto* open = new platform::ValueNotifier<bool>(false);
  return *open;
}

}  // namespace orvane::map
