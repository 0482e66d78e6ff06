/*
 * Holds two process-wide flags that are allocated once and never deleted, so they stay valid
 * during static destruction at exit.
 */
#include "map/state/rocket_launch_view.h"

namespace orvane::map {

platform::ValueNotifier<bool>& rocketLaunchViewOpen() {
  static auto* open = new platform::ValueNotifier<bool>(false);
  return *open;
}

platform::ValueNotifier<bool>& rocketLaunchShown() {
  static auto* shown = new platform::ValueNotifier<bool>(false);
  return *shown;
}

}  // namespace orvane::map
