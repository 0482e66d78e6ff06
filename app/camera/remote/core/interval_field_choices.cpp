/*
 * Supplies the interval panel's wheel values and maps a schedule's numbers onto them. The mappings
 * return a position and leave the schedule alone, so a wheel may stand on a value that differs
 * from the stored one.
 */
#include "camera/remote/core/interval_field_choices.h"

#include <algorithm>
#include <cmath>

namespace orvane::camera {

namespace {

constexpr std::array<std::int64_t, 8> kFrameCountPresets{1, 5, 10, 50, 100, 200, 500, 1000};

}  // namespace

std::vector<std::int64_t> frameCountChoices(std::int64_t frameCount) {
  std::vector<std::int64_t> choices(kFrameCountPresets.begin(), kFrameCountPresets.end());
  if (frameCount > 0 && std::find(choices.begin(), choices.end(), frameCount) == choices.end()) {
    // The search needs ascending order, so the 0 is appended only afterwards. A count of 30 goes
    // between 10 and 50.
    choices.insert(std::upper_bound(choices.begin(), choices.end(), frameCount), frameCount);
  }
  choices.push_back(0);
  return choices;
}

std::int64_t delayWheelValue(std::int64_t delaySeconds) {
  const bool offered = std::find(kIntervalDelayChoices.begin(), kIntervalDelayChoices.end(), delaySeconds) !=
                       kIntervalDelayChoices.end();
  return offered ? delaySeconds : 0;
}

std::int64_t gapWheelValue(double gapSeconds) {
  // Infinity stops here too and gives 0, not the maximum.
  if (!std::isfinite(gapSeconds) || gapSeconds <= 0) return 0;
  if (gapSeconds >= static_cast<double>(kIntervalWheelMaxSeconds)) return kIntervalWheelMaxSeconds;
  // Half-way goes down: the smaller of two equally near seconds.
  const double below = std::floor(gapSeconds);
  // 2.5 gives 2 and 2.6 gives 3. The limits above keep the conversion to an integer in range.
  return static_cast<std::int64_t>(gapSeconds - below > 0.5 ? below + 1 : below);
}

std::int64_t holdWheelValue(std::int64_t exposureSeconds) {
  return std::clamp<std::int64_t>(exposureSeconds, 0, kIntervalWheelMaxSeconds);
}

std::int64_t shotsWheelValue(std::int64_t frameCount, const std::vector<std::int64_t>& choices) {
  if (std::find(choices.begin(), choices.end(), frameCount) != choices.end()) return frameCount;
  // With the list from frameCountChoices, a negative count lands on 1. An empty list returns the
  // count unchanged.
  return choices.empty() ? frameCount : choices.front();
}

std::optional<int> gapHintSeconds(double gapSeconds) {
  // Fractional gaps get no hint, even when the wheel rounds them to a hinted second: 3.2 stands on
  // 3 but gives none.
  if (!std::isfinite(gapSeconds) || gapSeconds != std::trunc(gapSeconds)) return std::nullopt;
  for (const int hinted : {1, 3, 5, 10, 15, 30, 60}) {
    if (gapSeconds == hinted) return hinted;
  }
  return std::nullopt;
}

}  // namespace orvane::camera
