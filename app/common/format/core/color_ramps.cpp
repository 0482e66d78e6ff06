#include "common/format/core/color_ramps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace orvane::common::inline format {
namespace {

constexpr std::array<ColorStop, 11> kAltitudeRamp{{
    {0, 0xFFFF7A44},
    {500, 0xFFFF8A47},
    {1000, 0xFFFF9B4D},
    {2000, 0xFFFFBB54},
    {4000, 0xFFFFDB4B},
    {6000, 0xFFE5FF40},
    {8000, 0xFF7AFF3F},
    {10000, 0xFF4DFF68},
    {20000, 0xFF43E6FF},
    {30000, 0xFF6D6CFF},
    {40000, 0xFFFF40FF},
}};

// Each channel blended on its own and rounded to the nearest level.
std::uint32_t blend(std::uint32_t from, std::uint32_t to, double t) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double a = (from >> shift) & 0xFF;
    const double b = (to >> shift) & 0xFF;
    const auto channel = static_cast<std::uint32_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
    out |= channel << shift;
  }
  return out;
}

}  // namespace

std::uint32_t pickAltitudeColor(double feet) {
  if (!(feet > 0)) return kAltitudeRamp.front().color;
  const auto upper = std::find_if(kAltitudeRamp.begin(), kAltitudeRamp.end(),
                                  [&](const ColorStop& stop) { return stop.position > feet; });
  if (upper == kAltitudeRamp.end()) return kAltitudeRamp.back().color;
  const auto lower = upper - 1;
  return blend(lower->color, upper->color, (feet - lower->position) / (upper->position - lower->position));
}

const std::vector<std::uint32_t>& altitudeLegendColors() {
  static const std::vector<std::uint32_t> colours = [] {
    std::vector<std::uint32_t> ramp;
    for (double feet : {0.0, 5000.0, 10000.0, 20000.0, 30000.0, 40000.0}) ramp.push_back(pickAltitudeColor(feet));
    return ramp;
  }();
  return colours;
}

std::uint32_t interpolateColorStops(const std::vector<ColorStop>& stops, double position) {
  if (stops.empty()) throw std::invalid_argument("interpolateColorStops needs at least one stop");
  if (std::isnan(position)) return 0x00000000;
  if (position <= stops.front().position) return stops.front().color;
  if (position >= stops.back().position) return stops.back().color;
  const auto upper = std::find_if(stops.begin(), stops.end(),
                                  [&](const ColorStop& stop) { return stop.position >= position; });
  const auto lower = upper - 1;
  const double span = upper->position - lower->position;
  const double t = span > 0 ? std::clamp((position - lower->position) / span, 0.0, 1.0) : 1.0;
  return blend(lower->color, upper->color, t);
}

}  // namespace orvane::common::format
