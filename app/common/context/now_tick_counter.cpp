#include "common/context/now_tick_counter.h"

namespace orvane::common::inline context {

platform::ValueNotifier<std::int64_t>& nowTickCounter() {
  static platform::ValueNotifier<std::int64_t> counter{0};
  return counter;
}

}  // namespace orvane::common::context
