#pragma once

#include <cstdint>
#include <vector>

#include "common/geo/web_mercator.h"

namespace orvane::map {

// How one family of heat points is drawn: a two-colour ramp (0xAARRGGBB; the
// colours' own alpha is not used), the kernel radius in device pixels and the
// compositing order (a higher order lies on top).
struct HeatStyle {
  std::uint32_t lowColour = 0;
  std::uint32_t highColour = 0;
  double radius = 0;
  int order = 0;
  friend bool operator==(const HeatStyle&, const HeatStyle&) = default;
};

inline constexpr HeatStyle landmarkHeatStyle{0xFFF44336u, 0xFFD50000u, 30, 1};
inline constexpr HeatStyle cameraHeatStyle{0xFF2196F3u, 0xFF2962FFu, 40, 0};
inline constexpr HeatStyle clearViewHeatStyle{0xFF66BB6Au, 0xFF00C853u, 36, 0};

// One weighted position on the overlay (logical pixels from its top-left
// corner), weight 1 to 5.
struct HeatSample {
  common::PlanePoint offset{};
  int weight = 1;
  HeatStyle style{};
};

// A style as the renderer keys it: equal styles share one id within a request.
struct HeatStyleKey {
  int id = 0;
  std::uint32_t lowArgb = 0;
  std::uint32_t highArgb = 0;
  double radius = 0;
  int order = 0;
};

struct HeatRenderPoint {
  double x = 0;
  double y = 0;
  int weight = 1;
  HeatStyleKey styleKey{};
};

// Everything the raster needs, as plain data for the background worker.
struct HeatRenderRequest {
  double width = 0;       // logical pixels
  double height = 0;      // logical pixels
  double pixelRatio = 1;  // device pixels per logical pixel
  std::vector<HeatRenderPoint> points{};
};

// The rendered grid: four bytes per cell (red, green, blue premultiplied by
// alpha, then alpha), row by row from the top-left cell.
struct HeatRaster {
  int gridWidth = 0;
  int gridHeight = 0;
  std::vector<std::uint8_t> pixels{};
};

// A straight (not premultiplied) colour, channels 0..1.
struct HeatColour {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 0;
  friend bool operator==(const HeatColour&, const HeatColour&) = default;
};

// The weight 1 to 5 of a value against the largest value of its set.
int heatWeight(double value, double maxValue);
// 0xAARRGGBB of a colour, each channel rounded and clamped to 0..255.
std::uint32_t argbFromColour(const HeatColour& colour);
HeatColour colourFromArgb(std::uint32_t argb);

// The request for the samples in order; each distinct style becomes one key,
// made by its first sample and shared by the later ones.
HeatRenderRequest buildHeatRenderRequest(const std::vector<HeatSample>& samples, double pixelRatio, double height,
                                         double width);

// The heat raster of a request: per style a coarse grid (at most 720 cells on
// its long side, at most three cells per four logical pixels) of Gaussian
// kernels, normalised per style to its peak, coloured through the style's
// ramp and composited in ascending order.
HeatRaster renderHeatRaster(const HeatRenderRequest& request);

}  // namespace orvane::map
