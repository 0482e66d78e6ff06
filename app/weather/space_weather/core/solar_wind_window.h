#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "base/duration.h"

namespace orvane::weather {

// The windows the solar-wind picker offers, in order.
inline const std::array<base::Duration, 5> kSolarWindWindows{base::Duration::hours(2), base::Duration::hours(6),
                                                             base::Duration::days(1), base::Duration::days(3),
                                                             base::Duration::days(7)};

// NOAA's word for the product of a window: up to 2 whole hours "2-hour", up
// to 6 "6-hour", up to 24 "1-day", more than 3 whole days "7-day", else
// "3-day".
std::string solarWindWindowWord(base::Duration window);

// Samples a chart series keeps: below 2 whole days 200 (plasma) or 1000
// (field), else 480 or 4000.
std::size_t plasmaPointBudget(base::Duration window);
std::size_t magPointBudget(base::Duration window);

// The paths of the window's products under the SWPC root
// ("/products/solar-wind/plasma-1-day.json").
std::string plasmaProductPath(base::Duration window);
std::string magProductPath(base::Duration window);

inline constexpr const char* kRealtimePlasmaPath = "/json/rtsw/rtsw_wind_1m.json";
inline constexpr const char* kRealtimeMagPath = "/json/rtsw/rtsw_mag_1m.json";
inline constexpr const char* kPropagatedSolarWindPath = "/products/geospace/propagated-solar-wind.json";

}  // namespace orvane::weather
