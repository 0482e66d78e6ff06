/*
 * Holds the one collapse flag, created as false on first use.
 */
#include "home/rail/rail_collapsed.h"

namespace orvane::home {

platform::ValueNotifier<bool>& railCollapsed() {
  static platform::ValueNotifier<bool> collapsed{false};
  return collapsed;
}

}  // namespace orvane::home
