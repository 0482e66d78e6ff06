/*
 * Keeps one notifier in a function-local static, so callers share its state.
 */
#include "aerospace/corridors/chase_point_picking_mode.h"

namespace orvane::aerospace {

platform::ValueNotifier<bool>& chasePointPickingMode() {
  static platform::ValueNotifier<bool> mode{false};
  return mode;
}

}  // namespace orvane::aerospace
