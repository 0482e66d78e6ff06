/*
 * Keeps one shared flag in a function-local static, created as false on first use.
 */
#include "home/date_time/page_profile_active.h"

namespace orvane::home {

platform::ValueNotifier<bool>& pageProfileActive() {
  static platform::ValueNotifier<bool> active{false};
  return active;
}

}  // namespace orvane::home
