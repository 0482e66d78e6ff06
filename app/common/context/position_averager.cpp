/*
 * Collects location fixes until a target count is reached, then leaves out outliers and reports
 * one weighted mean with its standard error. start() subscribes to the device's updates, whose
 * listener feeds addFix(); the fix that fills the target leads to finish(), which stops listening
 * before it reports. cancel(), which also handles stream errors, ends a run without a report. Both
 * endings give back the hold on live updates that start() took, and holdsUpdates_ keeps the two in
 * balance.
 */
#include "common/context/position_averager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "common/context/live_location_updates.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline context {

PositionAverager& PositionAverager::instance() {
  static PositionAverager averager;
  return averager;
}

std::optional<GeoPoint> PositionAverager::averagedPositionSoFar() const {
  if (fixes_.empty()) return std::nullopt;
  return weightedMeanPosition(fixes_);
}

void PositionAverager::start(int count, Completion onDone) {
  // Dropping the old subscription and fixes first keeps a replaced run from mixing into the new
  // one.
  updates_.remove();
  fixes_.clear();
  target_ = std::clamp(count, kMinFixes, kMaxFixes);
  onDone_ = std::move(onDone);
  running_ = true;
  // A restart during a run still has its hold, so it is not taken twice and one release is enough
  // at the end.
  if (!holdsUpdates_) {
    holdsUpdates_ = true;
    retainLocationUpdates();
  }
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
    // cancel() has already notified, since running_ was set before the subscription was tried.
    return;
  }
  notifyChanged();
}

void PositionAverager::releaseUpdates() {
  if (!holdsUpdates_) return;
  holdsUpdates_ = false;
  releaseLocationUpdates();
}

void PositionAverager::cancel() {
  updates_.remove();
  releaseUpdates();
  const bool was = running_;
  running_ = false;
  fixes_.clear();
  onDone_ = {};
  if (was) notifyChanged();
}

void PositionAverager::addFix(const platform::services::DevicePosition& fix) {
  // A single NaN coordinate would turn every later mean into NaN.
  if (!running_ || !std::isfinite(fix.latitude) || !std::isfinite(fix.longitude)) return;
  // A fix at (0, 0) is a receiver that has no position yet.
  if (fix.latitude == 0 && fix.longitude == 0) return;
  fixes_.push_back(fix);
  notifyChanged();
  // Outliers count towards the target; they are left out only in averageFixes(), so the reported
  // count can be below target_.
  if (collectedCount() >= target_) finish();
}

void PositionAverager::finish() {
  updates_.remove();
  releaseUpdates();
  running_ = false;
  const auto averaged = averageFixes(fixes_);
  // The completion leaves the member before it is called, so one that calls start() again can
  // store its successor. fixes_ stays filled, which keeps averagedPositionSoFar() answering after
  // the run.
  Completion done = std::exchange(onDone_, {});
  notifyChanged();
  if (averaged && done) done(averaged->position, averaged->standardError, averaged->sampleCount);
}

namespace {

// Flat-earth distance in metres, good over the few metres a run spans.
double localDistanceMeters(const GeoPoint& mean, const platform::services::DevicePosition& fix) {
  constexpr double kMetersPerDegree = 111320;
  const double dy = (fix.latitude - mean.latitude) * kMetersPerDegree;
  // A degree of longitude shrinks with the cosine of the latitude: at 60° it is 55660 m, half of
  // 111320.
  const double dx = (fix.longitude - mean.longitude) * kMetersPerDegree *
                    std::cos((mean.latitude + fix.latitude) / 2 * std::numbers::pi / 180);
  return std::sqrt(dx * dx + dy * dy);
}

double rootMeanSquareDistance(const GeoPoint& mean, const std::vector<platform::services::DevicePosition>& fixes) {
  if (fixes.empty()) return 0;
  double squares = 0;
  for (const auto& fix : fixes) {
    const double d = localDistanceMeters(mean, fix);
    squares += d * d;
  }
  return std::sqrt(squares / static_cast<double>(fixes.size()));
}

}  // namespace

GeoPoint weightedMeanPosition(const std::vector<platform::services::DevicePosition>& fixes) {
  double weights = 0, latitude = 0, longitude = 0;
  for (const auto& fix : fixes) {
    const double accuracy = std::max(fix.accuracy, 1.0);
    // A fix accurate to 5 m weighs 0.04 and one accurate to 10 m 0.01, so the first counts four
    // times as much.
    const double weight = 1 / (accuracy * accuracy);
    weights += weight;
    latitude += weight * fix.latitude;
    longitude += weight * fix.longitude;
  }
  if (weights == 0) return {fixes.back().latitude, fixes.back().longitude};
  return {latitude / weights, longitude / weights};
}

std::optional<AveragedPosition> averageFixes(const std::vector<platform::services::DevicePosition>& fixes) {
  if (fixes.empty()) return std::nullopt;
  const GeoPoint first = weightedMeanPosition(fixes);
  const double spread = rootMeanSquareDistance(first, fixes);
  std::vector<platform::services::DevicePosition> used = fixes;
  if (spread > 0) {
    // A spread of 2 m gives a threshold of 5 m, a spread of 10 m one of 20 m; the floor keeps
    // tight clusters whole.
    const double threshold = std::max(2 * spread, 5.0);
    std::vector<platform::services::DevicePosition> kept;
    for (const auto& fix : fixes) {
      if (localDistanceMeters(first, fix) <= threshold) kept.push_back(fix);
    }
    if (kept.size() >= 2) used = std::move(kept);
  }
  const GeoPoint mean = weightedMeanPosition(used);
  const double count = static_cast<double>(used.size());
  // Four fixes with a root-mean-square distance of 6 m give a standard error of 6 / 2 = 3 m.
  return AveragedPosition{mean, rootMeanSquareDistance(mean, used) / std::sqrt(count), static_cast<int>(used.size())};
}

}  // namespace orvane::common::context
