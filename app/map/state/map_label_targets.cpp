/*
 * Holds the process-wide list of plan-shot label targets, created empty on first call.
 */
#include "map/state/map_label_targets.h"

namespace orvane::map {

platform::ValueNotifier<std::vector<MapLabelTarget>>& planShotLabelTargets() {
  static platform::ValueNotifier<std::vector<MapLabelTarget>> targets{{}};
  return targets;
}

}  // namespace orvane::map
