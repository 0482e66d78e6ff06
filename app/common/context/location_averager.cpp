/*
 * Collects position fixes from the device's update stream until a target number is reached, then
 * hands their mean to a completion callback. A run begins in start(), grows through addFix() and
 * ends either in finish(), which reports a result, or in cancel(), which reports none. Both
 * endings drop the subscription and clear the running flag, so a fix that arrives afterwards is
 * ignored.
 */
#include "common/context/location_averager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "common/geo/geodesy.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline context {

LocationAverager& LocationAverager::instance() {
  static LocationAverager averager;
  return averager;
}

void LocationAverager::start(int count, Completion onDone) {
  // Dropping the old subscription first keeps fixes of a replaced run from counting towards the
  // new one.
  updates_.remove();
  fixes_.clear();
  target_ = std::clamp(count, kMinFixes, kMaxFixes);
  onDone_ = std::move(onDone);
  running_ = true;
  try {
    updates_ = platform::services::deviceLocation().positionUpdates().listen(
        [this](const platform::services::DevicePosition& fix) { addFix(fix); },
        [this](std::exception_ptr error) {
          platform::logLine("[location] averaging stopped: " + platform::describeError(error));
          cancel();
        });
  } catch (const std::exception& error) {
    platform::logLine(std::string("[location] averaging unavailable: ") + error.what());
    cancel();
    return;
  }
  notifyChanged();
}

void LocationAverager::cancel() {
  updates_.remove();
  const bool was = running_;
  running_ = false;
  fixes_.clear();
  onDone_ = {};
  if (was) notifyChanged();
}

void LocationAverager::addFix(const platform::services::DevicePosition& fix) {
  if (!running_ || !std::isfinite(fix.latitude) || !std::isfinite(fix.longitude)) return;
  fixes_.push_back(fix);
  notifyChanged();
  if (collectedCount() >= target_) finish();
}

void LocationAverager::finish() {
  updates_.remove();
  running_ = false;
  const auto averaged = averageFixes(fixes_);
  const int count = collectedCount();
  // The callback is moved out before it is called, so it may start a new run without that run's
  // own callback being lost.
  Completion done = std::exchange(onDone_, {});
  notifyChanged();
  if (averaged && done) done(averaged->point, averaged->accuracyM, count);
}

std::optional<AveragedFix> averageFixes(const std::vector<platform::services::DevicePosition>& fixes) {
  if (fixes.empty()) return std::nullopt;
  double lat = 0, lng = 0, accuracySum = 0;
  int withAccuracy = 0;
  for (const auto& f : fixes) {
    lat += f.latitude;
    lng += f.longitude;
    if (f.accuracy > 0) {
      accuracySum += f.accuracy;
      ++withAccuracy;
    }
  }
  const double n = static_cast<double>(fixes.size());
  AveragedFix result{{lat / n, lng / n}, 0};
  if (withAccuracy > 0) {
    // Accuracies of 8, 12, 10 and 10 m have a mean of 10 m; divided by the square root of 4 this
    // gives 5 m.
    result.accuracyM = accuracySum / withAccuracy / std::sqrt(static_cast<double>(withAccuracy));
  } else {
    double squares = 0;
    for (const auto& f : fixes) {
      const double d = haversineDistanceMeters(result.point, {f.latitude, f.longitude});
      squares += d * d;
    }
    result.accuracyM = std::sqrt(squares / n);
  }
  return result;
}

}  // namespace orvane::common::context
