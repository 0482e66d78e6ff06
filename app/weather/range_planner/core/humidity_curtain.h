#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/cloud_profile_request.h"
#include "weather/forecast/core/horizon_crossings.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The index of the time nearest to t (the first of equally near ones); 0 for
// an empty list.
std::size_t nearestTimeIndex(const std::vector<base::DateTime>& times, const base::DateTime& t);

// The column's levels as heights above the ground: levels more than 50 m
// below it dropped, the others not below 0. None without a level left.
std::optional<CloudProfile> columnAboveGround(const std::optional<CloudProfile>& column, double ground);

// For each plan hour the observer's humidity column of the set's nearest
// hour above its ground, none when that hour is more than 40 minutes away.
std::vector<std::optional<CloudProfile>> overheadColumnsForHours(const PressureProfileSet& set,
                                                                 const std::vector<ForecastHour>& hours);

// The humidity at position p (in hours from the strip's left edge) and
// height z, interpolated between the two columns around p; a missing column
// takes its neighbour's values. None when both are missing.
std::optional<double> curtainValueAt(const std::vector<std::optional<CloudProfile>>& columns, double p, double z);

// The RGBA 8888 pixels of one overhead strip: 8 px per hour (8 .. 256 wide),
// 72 rows from 12 km at the top to the ground, white where the air is at
// least 80 % humid, strongest at 100 %.
struct HumidityCurtainPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};
inline constexpr int kHumidityCurtainRows = 72;

// None without hours or without any column.
std::optional<HumidityCurtainPixels> humidityCurtainPixels(const std::vector<std::optional<CloudProfile>>& columns);

}  // namespace orvane::weather
