#pragma once

#include <chrono>

#include "platform/ui/cubic_curve.h"

namespace orvane::planning {

// How a released horizontal pager comes to rest: on the nearest page, or,
// after a fling (faster than half a page a second), on the next page in the
// fling's direction.
inline constexpr std::chrono::milliseconds kPagerSettleDuration{250};
inline constexpr platform::ui::CubicCurve kPagerSettleCurve{0.215, 0.61, 0.355, 1.0};
int pagerSettleTarget(double page, double velocityPagesPerSecond);

}  // namespace orvane::planning
