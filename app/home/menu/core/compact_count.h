#pragma once

#include <cstdint>
#include <string>

namespace orvane::home {

// A count as the home menu's statistic tiles show it: the plain integer below
// 100 000 (negative numbers too), whole thousands with "K" below a million,
// millions and then billions with "M" and "B", one decimal while under 10
// ("1.2M", "12M", "1.5B").
std::string formatCompactCount(std::int64_t n);

}  // namespace orvane::home
