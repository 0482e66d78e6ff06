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
// location's updates and counts as one user of live updates; every fix
// notifies. Fixes at exactly (0, 0) are ignored. One for the process
// (instance()), used on the UI loop.
class PositionAverager : public CoalescedNotifier {
 public:
  static constexpr int kMinFixes = 4;
  static constexpr int kMaxFixes = 1000;

  // The averaged point, its standard error (metres) and the number of fixes
  // it was averaged from (outliers left out).
  using Completion = std::function<void(GeoPoint point, double standardError, int count)>;

  static PositionAverager& instance();

  bool running() const { return running_; }
  int targetCount() const { return target_; }
  int collectedCount() const { return static_cast<int>(fixes_.size()); }

  // The weighted mean of the fixes collected so far; none before the first.
  std::optional<GeoPoint> averagedPositionSoFar() const;

  // Starts collecting `count` fixes (held to 4..1000), replacing a run in
  // progress without its completion. When the device offers no updates the
  // run ends at once without a completion.
  void start(int count, Completion onDone);
  // Stops a run; no completion is reported.
  void cancel();
  // Takes one fix (the update stream's, or a test's).
  void addFix(const platform::services::DevicePosition& fix);

 private:
  void finish();
  void releaseUpdates();

  bool running_ = false;
  int target_ = 10;
  std::vector<platform::services::DevicePosition> fixes_;
  Completion onDone_;
  platform::ListenerHandle updates_;
  bool holdsUpdates_ = false;
};

// The mean of `fixes`, each weighted by 1 / accuracy squared (accuracies
// below 1 m, unknown ones included, count as 1 m); the last fix's point when
// the weights add up to 0. Fixes must not be empty.
GeoPoint weightedMeanPosition(const std::vector<platform::services::DevicePosition>& fixes);

// The outlier-filtered mean of `fixes`: fixes farther from the weighted mean
// than twice the root-mean-square distance (at least 5 m) are left out when
// at least two remain; the mean of the rest, their root-mean-square distance
// from it divided by the square root of their number (the standard error,
// metres) and their number. None for no fixes.
struct AveragedPosition {
  GeoPoint position{};
  double standardError = 0;
  int sampleCount = 0;
};
std::optional<AveragedPosition> averageFixes(const std::vector<platform::services::DevicePosition>& fixes);

}  // namespace orvane::common::context
