#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/state/coalesced_notifier.h"
#include "platform/core/listener_handle.h"
#include "platform/services/device_location.h"

namespace orvane::common::inline context {

// Averages a number of device position fixes into one point, for a better
// position than a single fix gives. While it runs it listens to the device
// location's updates; every fix notifies. One for the process (instance()),
// used on the UI loop.
class LocationAverager : public CoalescedNotifier {
 public:
  static constexpr int kMinFixes = 2;
  static constexpr int kMaxFixes = 500;

  // The averaged point, its accuracy (metres) and the number of fixes.
  using Completion = std::function<void(GeoPoint point, double accuracyM, int count)>;

  static LocationAverager& instance();

  bool running() const { return running_; }
  int targetCount() const { return target_; }
  int collectedCount() const { return static_cast<int>(fixes_.size()); }

  // Starts collecting `count` fixes (held to 2..500), replacing a run in
  // progress without its completion. When the device offers no updates the
  // run ends at once without a completion.
  void start(int count, Completion onDone);
  // Stops a run; no completion is reported.
  void cancel();
  // Takes one fix (the update stream's, or a test's).
  void addFix(const platform::services::DevicePosition& fix);

 private:
  void finish();

  bool running_ = false;
  int target_ = 0;
  std::vector<platform::services::DevicePosition> fixes_;
  Completion onDone_;
  platform::ListenerHandle updates_;
};

// The mean point of `fixes` and its accuracy: the mean of the reported
// accuracies (those above 0) divided by the square root of their number, or,
// when none reports one, the root mean square distance of the fixes from the
// mean point. None for no fixes.
struct AveragedFix {
  GeoPoint point{};
  double accuracyM = 0;
};
std::optional<AveragedFix> averageFixes(const std::vector<platform::services::DevicePosition>& fixes);

}  // namespace orvane::common::context
