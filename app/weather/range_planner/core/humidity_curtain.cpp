/*
 * Builds the strip of humid air above the observer, from forecast columns to finished pixels. One
 * optional column is chosen per plan hour and its heights are rebased to the local ground. The
 * pixel step then samples the resulting list at the centre of each pixel, blending neighbouring
 * hours. An hour without data stays in the list as an empty entry, because the index in the list
 * is also the horizontal position.
 */
#include "weather/range_planner/core/humidity_curtain.h"

#include <algorithm>
#include <cmath>

#include "weather/forecast/core/cloud_cross_section.h"
#include "weather/forecast/core/range_hour_scale.h"

namespace orvane::weather {
namespace {

constexpr base::Duration kNearestHourLimit = base::Duration::minutes(40);

}  // namespace

std::size_t nearestTimeIndex(const std::vector<base::DateTime>& times, const base::DateTime& t) {
  std::size_t best = 0;
  // The starting value only has to exceed real gaps. If no time is nearer than 999 days, the
  // result stays 0, so callers must check the distance themselves.
  base::Duration bestDifference = base::Duration::days(999);
  for (std::size_t i = 0; i < times.size(); ++i) {
    const base::Duration difference = times[i].difference(t).abs();
    if (difference < bestDifference) {
      bestDifference = difference;
      best = i;
    }
  }
  return best;
}

std::optional<CloudProfile> columnAboveGround(const std::optional<CloudProfile>& column, double ground) {
  if (!column) return std::nullopt;
  CloudProfile above;
  // Stops at the shorter list, so a height without a cover value is ignored.
  for (std::size_t i = 0; i < column->heightsMetres.size() && i < column->cover.size(); ++i) {
    const double a = column->heightsMetres[i] - ground;
    // With the ground at 500 m, a level at 460 m gives -40 and is kept at height 0, while one at
    // 440 m gives -60 and is dropped.
    if (a < -50) continue;
    above.heightsMetres.push_back(std::max(a, 0.0));
    above.cover.push_back(column->cover[i]);
  }
  if (above.heightsMetres.empty()) return std::nullopt;
  return above;
}

std::vector<std::optional<CloudProfile>> overheadColumnsForHours(const PressureProfileSet& set,
                                                                 const std::vector<ForecastHour>& hours) {
  std::vector<std::optional<CloudProfile>> columns;
  columns.reserve(hours.size());
  for (const ForecastHour& hour : hours) {
    if (set.times.empty()) {
      columns.emplace_back();
      continue;
    }
    const std::size_t e = nearestTimeIndex(set.times, hour.localTime);
    // The index comes from the times, so it is also checked against the first column list before
    // that list is read.
    if (set.times[e].difference(hour.localTime).abs() > kNearestHourLimit || set.columns.empty() ||
        e >= set.columns.front().size()) {
      columns.emplace_back();
      continue;
    }
    columns.push_back(columnAboveGround(set.columns.front()[e], set.elevation));
  }
  return columns;
}

std::optional<double> curtainValueAt(const std::vector<std::optional<CloudProfile>>& columns, double p, double z) {
  const std::size_t n = columns.size();
  if (n == 0) return std::nullopt;
  // Column i sits at the middle of its hour, i + 0.5. For p = 2.25, q is 1.75, which mixes a
  // quarter of column 1 with three quarters of column 2. The clamp holds the outer half hours at
  // the first and last column.
  const double q = std::clamp(p - 0.5, 0.0, static_cast<double>(n - 1));
  const auto g = static_cast<std::size_t>(std::floor(q));
  const std::optional<CloudProfile>& a = columns[g];
  const std::optional<CloudProfile>& b = columns[std::min(g + 1, n - 1)];
  if (!a && !b) return std::nullopt;
  const double va = columnValueAt(a ? *a : *b, z);
  const double vb = columnValueAt(b ? *b : *a, z);
  return va + (vb - va) * (q - static_cast<double>(g));
}

std::optional<HumidityCurtainPixels> humidityCurtainPixels(const std::vector<std::optional<CloudProfile>>& columns) {
  const std::size_t n = columns.size();
  if (n == 0 || std::none_of(columns.begin(), columns.end(), [](const auto& c) { return c.has_value(); })) {
    return std::nullopt;
  }
  HumidityCurtainPixels pixels;
  // Three hours give 24 pixels; from 32 hours on the width stays at 256 and each hour gets fewer
  // pixels.
  pixels.width = static_cast<int>(std::clamp<std::size_t>(8 * n, 8, 256));
  pixels.height = kHumidityCurtainRows;
  pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
  std::size_t at = 0;
  for (int j = 0; j < pixels.height; ++j) {
    // Row 0 is the top of the strip, so the fraction falls as j grows.
    const double z = heightForCurtainFraction(1 - (j + 0.5) / pixels.height);
    for (int l = 0; l < pixels.width; ++l) {
      const double p = (l + 0.5) / pixels.width * static_cast<double>(n);
      const double v = std::clamp(curtainValueAt(columns, p, z).value_or(0), 0.0, 100.0);
      const double f = std::clamp((v - 80) / 20, 0.0, 1.0);
      // The colour channels are multiplied by the opacity too, so the pixels are premultiplied. At
      // 90 % humidity f is 0.5, o about 0.39 and alpha 100; at 80 % or less, or without a value,
      // all four bytes are 0.
      const double o = f >= 1 ? 0.9 : 0.9 * std::pow(f, 1.2);
      pixels.rgba[at++] = static_cast<std::uint8_t>(std::lround(232 * o));
      pixels.rgba[at++] = static_cast<std::uint8_t>(std::lround(236 * o));
      pixels.rgba[at++] = static_cast<std::uint8_t>(std::lround(242 * o));
      pixels.rgba[at++] = static_cast<std::uint8_t>(std::lround(255 * o));
    }
  }
  return pixels;
}

}  // namespace orvane::weather
