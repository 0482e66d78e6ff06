#include "common/context/time_scrubbing_active.h"

namespace orvane::common::inline context {

platform::ValueNotifier<bool>& timeScrubbingActive() {
  static platform::ValueNotifier<bool> active{false};
  return active;
}

}  // namespace orvane::common::context
