/*
 * Holds one process-wide notifier, built empty on the first call and shared by every caller.
 */
#include "viewfinder/page/viewfinder_aim_record.h"

namespace orvane::viewfinder {

platform::ValueNotifier<std::optional<ViewfinderAim>>& viewfinderAimRecord() {
  static platform::ValueNotifier<std::optional<ViewfinderAim>> record{std::nullopt};
  return record;
}

}  // namespace orvane::viewfinder
