/*
 * Holds both notifiers as function-local statics, each built on its first call and then shared by
 * its callers.
 */
#include "planning/comets_meteors/comet_selection.h"

namespace orvane::planning {

platform::ValueNotifier<std::optional<CometEntry>>& selectedComet() {
  static platform::ValueNotifier<std::optional<CometEntry>> comet;
  return comet;
}

platform::ValueNotifier<bool>& cometSelection() {
  static platform::ValueNotifier<bool> flag{false};
  return flag;
}

}  // namespace orvane::planning
