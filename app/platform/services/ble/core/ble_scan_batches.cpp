/*
 * Each call passes the whole list to the callback, then tests the new batch until one result has
 * matched.
 */
#include "platform/services/ble/core/ble_scan_batches.h"

#include <algorithm>

namespace orvane::platform {

bool BleScanBatches::take(const std::vector<BleScanResult>& batch, const std::vector<BleScanResult>& sofar) {
  if (results_) results_(sofar);
  if (!stop_ || stopScheduled_) return false;
  stopScheduled_ = std::any_of(batch.begin(), batch.end(), stop_);
  return stopScheduled_;
}

}  // namespace orvane::platform
