/*
 * Holds one process-wide flag, never deleted, so it outlasts static destruction.
 */
#include "map/state/station_pass_view.h"

namespace orvane::map {

platform::ValueNotifier<bool>& stationPassViewOpen() {
  static auto* open = new platform::ValueNotifier<bool>(false);
  return *open;
}

}  // namespace orvane::map
