#include "common/context/follow_device_place.h"

namespace orvane::common::inline context {

platform::ValueNotifier<bool>& followDevicePlaceFlag() {
  static auto* flag = new platform::ValueNotifier<bool>(false);
  return *flag;
}

}  // namespace orvane::common::context
