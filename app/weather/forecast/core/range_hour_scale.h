#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The overhead rows' height scale: h held within 0 .. 12000 m and mapped
// piecewise-linearly through (0, 0), (300, 0.14), (2000, 0.34), (3500,
// 0.53), (5000, 0.71), (9000, 0.91), (12000, 1).
double heightFraction(double metres);
// Its inverse: the fraction held within 0 .. 1 and interpolated between the
// first scale point at or above it and the one before.
double heightForCurtainFraction(double fraction);

// The heights marked on the scale, metres: 0, 300, 2000, 3500, 5000, 9000;
// in US units 0, 1000, 6500, 11500, 16500, 30000 ft.
std::vector<double> axisHeights(bool usUnits);

// A scale mark's text: "300 m", "3.5 km"; "1000 ft", "11.5k ft".
std::string formatHeightTick(double metres, bool usUnits);

// The cloud base estimated from an hour's spread of temperature and dew
// point, 125 m per degree, in metres or feet as whole hundreds from 1000 up,
// else whole tens, without the unit; "–" without the hour, either value, or
// 20 % low cloud.
std::string estimatedCloudBaseText(const std::optional<ForecastHour>& hour, bool usUnits);

enum class PrecipitationKind { rain, showers, snowfall };

// One stacked piece of an hour's precipitation bar, pixels high.
struct PrecipitationPart {
  PrecipitationKind kind = PrecipitationKind::rain;
  double height = 0;
};

// The bar of an hour in a row `rowHeight` high, stacked from the bottom in
// the order rain, showers, snowfall: 18 % of the row at 5 mm or more, at
// least 2 px; the hour's precipitation alone (as rain) when the parts sum
// below 0.05; empty when that is below 0.05 too.
std::vector<PrecipitationPart> precipitationBar(const ForecastHour& hour, double rowHeight);

using RowPoint = std::pair<double, double>;  // pixels (x, y)

// The freezing level across a row of `width` × `height` for hours that may
// be missing, above the ground elevation (metres): one point per hour at its
// column's centre; a missing hour or level breaks the line.
std::vector<std::vector<RowPoint>> freezingLevelPieces(const std::vector<std::optional<ForecastHour>>& hours,
                                                       double groundElevation, double width, double height);

}  // namespace orvane::weather
