/*
 * Holds the two process-wide notifiers of the tide tools, each a function-local static that starts
 * out null on the first call and is handed out by reference.
 */
#include "planning/ephemeris/tides/tide_map_selection.h"

namespace orvane::planning {

platform::ValueNotifier<std::shared_ptr<const TideMapSelection>>& tideMapSelection() {
  static platform::ValueNotifier<std::shared_ptr<const TideMapSelection>> selection{nullptr};
  return selection;
}

platform::ValueNotifier<std::shared_ptr<const TideMapPoint>>& tideMapRecentreRequest() {
  static platform::ValueNotifier<std::shared_ptr<const TideMapPoint>> request{nullptr};
  return request;
}

}  // namespace orvane::planning
