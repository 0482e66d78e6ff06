/*
 * Works out where and how things are drawn on the round all-sky chart. Altitude and azimuth become
 * points on the dome, sky brightness becomes a 0..1 level, and that level scales a grid of glow
 * cells into coloured discs. The remaining functions size stars and keep text labels inside the
 * canvas. Everything is computed from the arguments alone, with no state kept between calls.
 */
#include "planning/milky_way/core/sky_dome_geometry.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"
#include "common/sky/core/lerp_color_linear.h"

namespace orvane::planning {
namespace {

constexpr double kRimMargin = 14;
constexpr double kDarkestBrightness = 0.00174;  // mcd/m², natural sky
constexpr double kBrightestBrightness = 7.13;
// Still above the glow threshold, so with unknown brightness cells over about 0.58 (0.07 / 0.12)
// keep a faint glow.
constexpr double kUnknownLevel = 0.12;
constexpr double kGlowThreshold = 0.07;
constexpr double kGlowCellScale = 0.09;  // a cell's disc against the dome radius
constexpr std::uint32_t kGlowDim = 0xFFD36D1Eu;
constexpr std::uint32_t kGlowBright = 0xFFFFBF68u;
constexpr double kTerrainShownAbove = 0.3;  // degrees

// A value clamped without std::clamp's precondition lo <= hi: a box too
// small for the text keeps the low bound.
double clampLowFirst(double value, double lo, double hi) { return std::max(lo, std::min(value, hi)); }

}  // namespace

double skyDomeChartRadius(double width, double height) { return std::min(width, height) / 2 - kRimMargin; }

std::optional<common::PlanePoint> domePoint(common::PlanePoint centre, double radius, double altitude,
                                            double azimuth) {
  // The negated test also turns a NaN altitude away.
  if (!(altitude >= 0)) return std::nullopt;
  const double r = (1 - altitude / 90) * radius;
  // Screen y grows downwards, so the cosine is subtracted to put north at the top. With radius
  // 100, altitude 45 and azimuth 90 land 50 pixels right of the centre.
  return common::PlanePoint{centre.x + base::sinDegrees(azimuth) * r, centre.y - base::cosDegrees(azimuth) * r};
}

double skyglowLevel(std::optional<double> brightness) {
  if (!brightness || *brightness < 0 || !std::isfinite(*brightness)) return kUnknownLevel;
  const double b = *brightness;
  if (b <= kDarkestBrightness) return 0;
  if (b >= kBrightestBrightness) return 1;
  // The logarithm makes equal brightness ratios equal steps: about 0.111, the geometric mean of
  // both ends, gives 0.5.
  return std::clamp(std::log(b / kDarkestBrightness) / std::log(kBrightestBrightness / kDarkestBrightness), 0.0, 1.0);
}

std::vector<SkyglowGlowDisc> skyglowGlowDiscs(const SkyglowDome& dome, double level, double radius) {
  std::vector<SkyglowGlowDisc> discs;
  for (int j = 0; j < SkyglowDome::kAzimuthBins; ++j) {
    for (int k = 0; k < SkyglowDome::kAltitudeBins; ++k) {
      const double v = dome.glowGrid[j][k] * level;
      if (!(v > kGlowThreshold)) continue;
      // The power keeps weak cells faint: v = 0.535 is halfway up the range but gives f of about
      // 0.22, alpha 13 and a disc radius near 0.091 R.
      const double f = std::pow((v - kGlowThreshold) / (1 - kGlowThreshold), 2.2);
      if (!(f > 0)) continue;
      const double mix = std::clamp(f, 0.0, 1.0);
      // Full strength reaches only alpha 61 of 255, so overlapping discs can build up. The clamp
      // keeps the value within one byte for the shift below.
      const auto alpha = static_cast<std::uint32_t>(std::clamp(std::lround(f * 0.24 * 255), 0L, 255L));
      discs.push_back({.altitude = 45.0 * k / 29,
                       .azimuth = 4.0 * j,
                       .radius = (0.9 + 0.5 * f) * kGlowCellScale * radius,
                       .colour = (common::lerpColorLinear(kGlowDim, kGlowBright, mix) & 0x00FFFFFFu) | (alpha << 24)});
    }
  }
  return discs;
}

double skyglowGlowBlurSigma(double radius) { return 0.7 * kGlowCellScale * radius; }

bool terrainRisesAboveHorizon(const std::vector<double>& horizon) {
  // An empty horizon, or one that peaks at exactly 0.3, gives false.
  return std::any_of(horizon.begin(), horizon.end(), [](double e) { return e > kTerrainShownAbove; });
}

// The lower bound takes over from about magnitude 4.05, the upper one below about −0.48.
double domeStarRadius(double magnitude) { return std::clamp(2.4 - 0.42 * magnitude, 0.7, 2.6); }

common::PlanePoint mwcReadoutOrigin(common::PlanePoint marker, double textWidth, double textHeight, double width,
                                    double height) {
  // On a canvas 200 wide, a text 80 wide may start at 116 at most, so a marker at x = 150 gets 116
  // instead of 158 and the text covers it.
  return {clampLowFirst(marker.x + 8, 4, width - textWidth - 4),
          clampLowFirst(marker.y - textHeight / 2, 4, height - textHeight - 4)};
}

common::PlanePoint moonLabelOrigin(common::PlanePoint moon, double width, double height) {
  // Reserves a fixed 72 by 24 pixels instead of measuring the label.
  return {clampLowFirst(moon.x + 12.5, 4, width - 72), clampLowFirst(moon.y - 10, 4, height - 24)};
}

}  // namespace orvane::planning
