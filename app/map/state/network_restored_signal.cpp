/*
 * Counts network returns in one process-wide notifier, so each signal is a new value and needs no
 * reset.
 */
#include "map/state/network_restored_signal.h"

namespace orvane::map {

platform::ValueNotifier<int>& networkRestoredSignal() {
  static auto* signal = new platform::ValueNotifier<int>(0);
  return *signal;
}

void signalNetworkRestored() { networkRestoredSignal().setValue(networkRestoredSignal().value() + 1); }

}  // namespace orvane::map
