#include "home/sky_search/core/sky_search_result_row_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orvane::home {

SunLightBand sunLightBandOf(double sunAltitude) {
  if (sunAltitude >= 6) return SunLightBand::day;
  if (sunAltitude >= -0.83) return SunLightBand::lowSun;
  if (sunAltitude >= -6) return SunLightBand::twilight;
  return SunLightBand::night;
}

std::uint32_t sunLightBandColour(SunLightBand band) {
  switch (band) {
    case SunLightBand::day:
      return 0xFF6FB7F0;
    case SunLightBand::lowSun:
      return 0xFFFFB44F;
    case SunLightBand::twilight:
      return 0xFF3E86E0;
    case SunLightBand::night:
      return 0xFF6B7180;
  }
  return 0xFF6B7180;
}

bool showsRangeEnd(std::int64_t startMs, std::int64_t endMs) { return (endMs - startMs) / 60'000 >= 2; }

std::vector<ChipPlacement> layOutChipRow(double width, const std::vector<double>& preferredWidths) {
  std::vector<ChipPlacement> placed;
  if (preferredWidths.empty()) return placed;
  const double sum = std::accumulate(preferredWidths.begin(), preferredWidths.end(), 0.0);
  double x = 0;
  if (width < sum) {
    double weights = 0;
    for (double preferred : preferredWidths) weights += std::round(preferred * 100);
    for (double preferred : preferredWidths) {
      const double share = weights > 0 ? width * std::round(preferred * 100) / weights : 0;
      placed.push_back({x, share});
      x += share;
    }
    return placed;
  }
  const std::size_t n = preferredWidths.size();
  const double gap = n > 1 ? std::clamp((width - sum) / static_cast<double>(n - 1), 0.0, 16.0) : 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) x += gap;
    placed.push_back({x, preferredWidths[i]});
    x += preferredWidths[i];
  }
  return placed;
}

}  // namespace orvane::home
