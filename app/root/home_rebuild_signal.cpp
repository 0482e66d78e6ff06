#include "root/home_rebuild_signal.h"

namespace orvane::root {

common::CoalescedNotifier& homeRebuildSignal() {
  static common::CoalescedNotifier signal;
  return signal;
}

}  // namespace orvane::root
