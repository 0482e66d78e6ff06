/*
 * Turns weighted points into a small premultiplied RGBA grid. buildHeatRenderRequest gives each
 * distinct style an id; renderHeatRaster then sums one grid of kernels per id, finds each grid's
 * peak, and colours and composites the grids cell by cell. The peaks can only be taken once every
 * point is stamped, because overlapping kernels add up. Colours stay straight until the final
 * bytes are written.
 */
#include "map/overlays/heatmap/core/heat_raster.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {
namespace {

constexpr double kMaxGridCells = 720;
constexpr double kMaxCellsPerPixel = 0.75;
// Below this share of a style's peak the ramp fades in instead of shading.
constexpr double kFadeInShare = 0.1;
constexpr double kRampAlpha = 0.5;

// The summed kernels of one style id. maxValue stays 0 until all points are stamped.
struct StyleGrid {
  HeatStyleKey key;
  std::vector<double> cells;
  double maxValue = 0;
};

// The ramp's two colours, split once per render rather than once per cell.
struct RampColours {
  HeatColour low;
  HeatColour high;
};

// Maps a share of the peak to a colour. From 0.1 up the alpha is fixed and the colour moves from
// low to high: 0.55 gives f = 0.5, the middle of both. Below 0.1 the low colour fades: 0.05 gives
// alpha 0.25. Both branches meet at the low colour with alpha 0.5, so no edge shows.
HeatColour ramp(const RampColours& colours, double v) {
  // Written as a negation so that NaN also ends up transparent.
  if (!(v > 0)) return {};
  const double p = std::clamp(v, 0.0, 1.0);
  const HeatColour& low = colours.low;
  if (p >= kFadeInShare) {
    const double f = (p - kFadeInShare) / (1 - kFadeInShare);
    const HeatColour& high = colours.high;
    return {low.r + (high.r - low.r) * f, low.g + (high.g - low.g) * f, low.b + (high.b - low.b) * f, kRampAlpha};
  }
  return {low.r, low.g, low.b, p / kFadeInShare * kRampAlpha};
}

// Source drawn over destination, straight colours.
HeatColour over(const HeatColour& source, const HeatColour& destination) {
  // Two layers of alpha 0.5 give 0.5 * 0.5 + 0.5 = 0.75; the source then counts for 0.5 / 0.75,
  // two thirds of the colour, and the destination for one third.
  const double outAlpha = destination.a * (1 - source.a) + source.a;
  if (!(outAlpha > 0)) return {};
  const double below = destination.a * (1 - source.a);
  return {(source.r * source.a + destination.r * below) / outAlpha,
          (source.g * source.a + destination.g * below) / outAlpha,
          (source.b * source.a + destination.b * below) / outAlpha, outAlpha};
}

// The clamp comes before the cast because converting an out-of-range double to an integer is
// undefined.
std::uint8_t byteOf(double value) { return static_cast<std::uint8_t>(std::clamp(std::round(value * 255), 0.0, 255.0)); }

void stamp(std::vector<double>& grid, int gridWidth, int gridHeight, double cx, double cy, double radius,
           double amplitude) {
  // With a third of the radius as sigma, the kernel has fallen to exp(-4.5), about 1% of the
  // amplitude, at the radius, so cutting it off there leaves no visible rim.
  const double sigma = radius / 3;
  // A kernel without size, or a position that is no number, marks nothing.
  if (!(sigma > 0) || !std::isfinite(sigma) || !std::isfinite(cx) || !std::isfinite(cy)) return;
  const double twoSigmaSquared = 2 * sigma * sigma;
  const double radiusSquared = radius * radius;
  // The bounds are clipped to the grid. A kernel just outside one edge leaves the first index
  // above the last, and the loops do nothing.
  const int firstColumn = static_cast<int>(std::max(std::floor(cx - radius), 0.0));
  const int lastColumn = static_cast<int>(std::min(std::ceil(cx + radius), gridWidth - 1.0));
  const int firstRow = static_cast<int>(std::max(std::floor(cy - radius), 0.0));
  const int lastRow = static_cast<int>(std::min(std::ceil(cy + radius), gridHeight - 1.0));
  for (int j = firstRow; j <= lastRow; ++j) {
    const double dy2 = (j - cy) * (j - cy);
    double* row = grid.data() + static_cast<std::size_t>(j) * gridWidth;
    for (int i = firstColumn; i <= lastColumn; ++i) {
      const double d2 = (i - cx) * (i - cx) + dy2;
      if (d2 <= radiusSquared) row[i] += std::exp(-d2 / twoSigmaSquared) * amplitude;
    }
  }
}

}  // namespace

// Splits 0..maxValue into five equal steps, rounding up: 3 of 10 gives ceil(1.5) = 2, and 10 of 10
// gives 5. The divisor is at least 1, so a set of zeros does not divide by zero.
int heatWeight(double value, double maxValue) {
  const double weight = std::ceil(value * 5 / std::max(maxValue, 1.0));
  // Zero, negative and NaN results all take the lowest weight.
  if (!(weight >= 1)) return 1;
  return weight > 5 ? 5 : static_cast<int>(weight);
}

std::uint32_t argbFromColour(const HeatColour& colour) {
  return std::uint32_t{byteOf(colour.a)} << 24 | std::uint32_t{byteOf(colour.r)} << 16 |
         std::uint32_t{byteOf(colour.g)} << 8 | std::uint32_t{byteOf(colour.b)};
}

HeatColour colourFromArgb(std::uint32_t argb) {
  return {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
          ((argb >> 24) & 0xFF) / 255.0};
}

HeatRenderRequest buildHeatRenderRequest(const std::vector<HeatSample>& samples, double pixelRatio, double height,
                                         double width) {
  HeatRenderRequest request{.width = width, .height = height, .pixelRatio = pixelRatio, .points = {}};
  std::vector<std::pair<HeatStyle, HeatStyleKey>> keys;
  request.points.reserve(samples.size());
  for (const HeatSample& sample : samples) {
    // Styles match only when all fields are equal: the same colours with another radius or order
    // make a separate key, and so a separate grid with its own peak.
    auto known = std::find_if(keys.begin(), keys.end(), [&](const auto& entry) { return entry.first == sample.style; });
    if (known == keys.end()) {
      keys.push_back({sample.style, HeatStyleKey{.id = static_cast<int>(keys.size()),
                                                 .lowArgb = sample.style.lowColour,
                                                 .highArgb = sample.style.highColour,
                                                 .radius = sample.style.radius,
                                                 .order = sample.style.order}});
      // push_back may have moved the vector's storage, so the iterator is taken again.
      known = keys.end() - 1;
    }
    request.points.push_back({sample.offset.x, sample.offset.y, sample.weight, known->second});
  }
  return request;
}

HeatRaster renderHeatRaster(const HeatRenderRequest& request) {
  // A size that is no positive number renders one empty cell instead of
  // dividing by it.
  const bool sized = request.width > 0 && request.height > 0 && std::isfinite(request.width) &&
                     std::isfinite(request.height);
  const double width = sized ? request.width : 1;
  const double height = sized ? request.height : 1;
  const double pixelRatio = request.pixelRatio > 0 && std::isfinite(request.pixelRatio) ? request.pixelRatio : 1;
  // The smallest limit wins: 400 x 800 pixels give min(0.75, 1.8, 0.9), a grid of 300 x 600; 1600
  // x 900 give min(0.75, 0.45, 0.8), a grid of 720 x 405.
  const double scale = std::min({kMaxCellsPerPixel, kMaxGridCells / width, kMaxGridCells / height});
  HeatRaster raster;
  // std::round takes halves away from zero.
  raster.gridWidth = std::max(1, static_cast<int>(std::round(width * scale)));
  raster.gridHeight = std::max(1, static_cast<int>(std::round(height * scale)));
  const int gw = raster.gridWidth;
  const int gh = raster.gridHeight;
  const std::size_t cellCount = static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh);
  // Rounding the grid size can make the two axes scale slightly differently. Their mean serves for
  // the radius, which keeps kernels round in cells.
  const double cellsPerPixel = (gw / width + gh / height) / 2;

  std::vector<StyleGrid> grids;
  for (const HeatRenderPoint& point : request.points) {
    // Without a valid size no grid is made, and the single cell stays transparent.
    if (!sized) break;
    auto grid = std::find_if(grids.begin(), grids.end(),
                             [&](const StyleGrid& candidate) { return candidate.key.id == point.styleKey.id; });
    if (grid == grids.end()) {
      grids.push_back({point.styleKey, std::vector<double>(cellCount, 0.0), 0});
      grid = grids.end() - 1;
    }
    // Device pixels to logical pixels to cells: radius 30 at pixel ratio 2 and 0.75 cells per
    // pixel is 11.25 cells.
    const double radius = point.styleKey.radius / pixelRatio * cellsPerPixel;
    stamp(grid->cells, gw, gh, gw / width * point.x, gh / height * point.y, radius, point.weight);
  }
  // Stable, so styles of equal order keep the order in which their first points came.
  std::stable_sort(grids.begin(), grids.end(),
                   [](const StyleGrid& a, const StyleGrid& b) { return a.key.order < b.key.order; });
  for (StyleGrid& grid : grids) {
    for (double value : grid.cells) grid.maxValue = std::max(grid.maxValue, value);
  }

  std::vector<RampColours> ramps;
  for (const StyleGrid& grid : grids) ramps.push_back({colourFromArgb(grid.key.lowArgb), colourFromArgb(grid.key.highArgb)});
  raster.pixels.resize(cellCount * 4);
  for (std::size_t k = 0; k < cellCount; ++k) {
    HeatColour colour;
    for (std::size_t s = 0; s < grids.size(); ++s) {
      const StyleGrid& grid = grids[s];
      // The checks skip cells no kernel reached and keep a zero peak from becoming a divisor.
      // Dividing by the style's own peak lets even a lone point of weight 1 reach the high colour.
      if (grid.maxValue > 0 && grid.cells[k] > 0) colour = over(ramp(ramps[s], grid.cells[k] / grid.maxValue), colour);
    }
    std::uint8_t* cell = raster.pixels.data() + k * 4;
    cell[0] = byteOf(colour.r * colour.a);
    cell[1] = byteOf(colour.g * colour.a);
    cell[2] = byteOf(colour.b * colour.a);
    cell[3] = byteOf(colour.a);
  }
  return raster;
}

}  // namespace orvane::map
