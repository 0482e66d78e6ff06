#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value_notifier.h"

namespace orvane::camera {

// What scanning a recording for a transiting object found: the recording's
// scan key ("satellite:" + the capture key for a station), whether the object
// was found, in how many frames, and the stacked images written.
struct TransitScanResult {
  std::string key;
  bool found = false;
  std::optional<int> foundFrames;
  std::vector<std::string> stackedOutputs;
  friend bool operator==(const TransitScanResult&, const TransitScanResult&) = default;
};

// The newest scan result, none before the first scan; the recording scan of
// the astronomy camera publishes it.
platform::ValueNotifier<std::optional<TransitScanResult>>& latestTransitScanResult();
// The last scan result of each scan key.
std::map<std::string, TransitScanResult>& transitScanResults();

}  // namespace orvane::camera
