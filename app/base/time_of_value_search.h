#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace orvane::base {

// The time at which f(time) = wanted within [windowStart, windowEnd] (times in
// microseconds since the epoch): t itself when f(t) hits the value; otherwise
// samples every 2 minutes outward from t, alternately later and earlier, until
// the sign of f - wanted changes between neighbouring samples on one side, then
// halves that bracket to 1 ms and returns its midpoint. None when both sides
// leave the window without a sign change.
std::optional<std::int64_t> findTimeOfValue(const std::function<double(std::int64_t)>& f, std::int64_t windowStart,
                                            std::int64_t windowEnd, std::int64_t t, double wanted);

}  // namespace orvane::base
