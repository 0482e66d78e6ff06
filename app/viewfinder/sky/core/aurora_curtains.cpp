/*
 * Holds the arithmetic behind the aurora drawing: cache keys, the angles a curtain spans, the blur
 * width and the gradient. The functions share no state, and their results depend on their
 * arguments alone.
 */
#include "viewfinder/sky/core/aurora_curtains.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kAuroraHeight = 400000;   // metres
constexpr double kZuzurDiameter = 1.2742e7;  // metres

std::string roundedText(double degrees) { return std::to_string(std::lround(degrees)); }

}  // namespace

std::string auroraCacheKey(const base::DateTime& time, bool live, double latitude, double longitude) {
  std::string key = roundedText(latitude) + "_" + roundedText(longitude) + "_";
  // For a live key `time` is ignored: 69.6, 18.9 gives "70_19_live".
  if (live) return key + "live";
  return key + std::to_string(time.millisecondsSinceEpoch() / 1800000);
}

AuroraCurtainAngles auroraCurtainAngles(double distance) {
  // The surface falls away by the distance squared over the diameter: at 1000 km about 78.5 km,
  // which puts the top near 17.8 degrees and the foot below the horizon, hence raised to 0.
  const double drop = distance * distance / kZuzurDiameter;
  const double degrees = 180 / std::numbers::pi;
  return {.top = std::atan2(kAuroraHeight - drop, distance) * degrees,
          .foot = std::max(0.0, std::atan2(-drop, distance) * degrees)};
}

double auroraBlurSigma(double scale) { return std::clamp(0.02 * scale, 1.0, 5.0); }

std::array<AuroraGradientStop, 6> auroraGradientColours(double opacity) {
  struct Stop {
    double position;
    double alpha;
    std::uint32_t rgb;
  };
  // Both ends have zero alpha, so the curtain fades out at foot and top.
  static constexpr Stop kStops[] = {{0.0, 0, 0xFFFFFF}, {0.2, 1, 0x00FF7F}, {0.3, 1, 0x483D8B},
                                    {0.6, 1, 0x8A2BE2}, {0.9, 1, 0xFF4500}, {1.0, 0, 0xFFFFFF}};
  std::array<AuroraGradientStop, 6> stops{};
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const long alpha = std::clamp(std::lround(kStops[i].alpha * 255 * opacity), 0L, 255L);
    stops[i] = {kStops[i].position, (static_cast<std::uint32_t>(alpha) << 24) | kStops[i].rgb};
  }
  return stops;
}

}  // namespace orvane::viewfinder
