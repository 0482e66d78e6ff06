#pragma once

#include <functional>
#include <vector>

#include "platform/services/ble/core/ble_scan_result.h"

namespace orvane::platform {

// What a scan does with each batch of results it receives: hands the list
// so far to the results callback and tells, once, that a result satisfied
// the stop predicate. The stop itself runs later, after the batch is
// delivered, so later batches still reach the callback.
class BleScanBatches {
 public:
  using Stop = std::function<bool(const BleScanResult&)>;
  using Results = std::function<void(const std::vector<BleScanResult>&)>;

  BleScanBatches(Stop stop, Results results) : stop_(std::move(stop)), results_(std::move(results)) {}

  // Whether the scan listens to batches at all: only for a predicate or a callback.
  bool wanted() const { return stop_ || results_; }
  // Takes a batch (`batch`, within the list so far `sofar`); true exactly
  // the first time a stop is due.
  bool take(const std::vector<BleScanResult>& batch, const std::vector<BleScanResult>& sofar);

 private:
  Stop stop_;
  Results results_;
  bool stopScheduled_ = false;
};

}  // namespace orvane::platform
