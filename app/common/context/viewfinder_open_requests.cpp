#include "common/context/viewfinder_open_requests.h"

namespace orvane::common::inline context {

platform::ValueNotifier<std::int64_t>& viewfinderOpenRequests() {
  static platform::ValueNotifier<std::int64_t> requests{0};
  return requests;
}

}  // namespace orvane::common::context
