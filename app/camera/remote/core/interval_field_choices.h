#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::camera {

// The values the interval panel's wheels offer, and which one each wheel
// stands on for a schedule's value.

// The start delays, seconds.
inline constexpr std::array<std::int64_t, 23> kIntervalDelayChoices{0,  1,  2,  3,  4,  5,  6,  7,   8,   9,   10, 12,
                                                                    15, 20, 25, 30, 45, 60, 90, 120, 180, 300, 600};
// The gap and exposure wheels run over whole seconds 0 to this.
inline constexpr std::int64_t kIntervalWheelMaxSeconds = 30;

// The frame counts offered: 1, 5, 10, 50, 100, 200, 500, 1000, then 0 (until
// stopped); a positive count not among them is sorted in.
std::vector<std::int64_t> frameCountChoices(std::int64_t frameCount);
// The delay when it is a choice, else 0.
std::int64_t delayWheelValue(std::int64_t delaySeconds);
// The whole second nearest to the gap within 0..30 (ties: the smaller).
std::int64_t gapWheelValue(double gapSeconds);
// The exposure clamped to 0..30.
std::int64_t holdWheelValue(std::int64_t exposureSeconds);
// The frame count when it is a choice, else the first choice.
std::int64_t shotsWheelValue(std::int64_t frameCount, const std::vector<std::int64_t>& choices);
// The gap whose subject hint the gap wheel shows (1, 3, 5, 10, 15, 30 or 60
// whole seconds), none for other gaps.
std::optional<int> gapHintSeconds(double gapSeconds);

}  // namespace orvane::camera
