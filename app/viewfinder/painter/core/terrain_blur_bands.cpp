/*
 * Splits a mesh's triangles into depth-of-field bands and works out the pixel box for a band's
 * blurred layer. Both index widths go through one template, which widens the indices to 32 bits in
 * the result. The caller's function turns a mean depth into a band.
 */
#include "viewfinder/painter/core/terrain_blur_bands.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {

namespace {

template <typename Index>
TerrainBlurBands sortInto(std::span<const Index> indices, std::span<const std::uint8_t> visible,
                          std::span<const float> depths, const BlurBandOf& bandOf) {
  TerrainBlurBands bands;
  // The shorter array sets the limit, so that neither is read past its end.
  const std::size_t vertexCount = std::min(visible.size(), depths.size());
  // One or two indices left over at the end form no triangle and are ignored.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::size_t corners[] = {indices[i], indices[i + 1], indices[i + 2]};
    if (corners[0] >= vertexCount || corners[1] >= vertexCount || corners[2] >= vertexCount) continue;
    double sum = 0;
    int shown = 0;
    for (const std::size_t k : corners) {
      if (visible[k] == 0) continue;
      sum += depths[k];
      ++shown;
    }
    // Also prevents a division by zero in the mean below.
    if (shown == 0) continue;
    // Visible corners at 900 m and 1500 m with the third hidden give 1.2 km.
    const int band = std::clamp(bandOf(sum / shown / 1000), 0, kTerrainBlurBandCount - 1);
    // Hidden corners are stored as well, so each band stays a list of whole triangles.
    for (const std::size_t k : corners) bands[band].push_back(static_cast<std::uint32_t>(k));
  }
  return bands;
}

}  // namespace

TerrainBlurBands sortTrianglesIntoBlurBands(std::span<const std::uint32_t> indices,
                                            std::span<const std::uint8_t> visible, std::span<const float> depths,
                                            const BlurBandOf& bandOf) {
  return sortInto(indices, visible, depths, bandOf);
}

TerrainBlurBands sortTrianglesIntoBlurBands(std::span<const std::uint16_t> indices,
                                            std::span<const std::uint8_t> visible, std::span<const float> depths,
                                            const BlurBandOf& bandOf) {
  return sortInto(indices, visible, depths, bandOf);
}

std::optional<BlurLayerBox> blurLayerBox(double left, double top, double right, double bottom, double sigma,
                                         double width, double height) {
  // Must come before the conversions to int, which are undefined for infinite or NaN values.
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) {
    return std::nullopt;
  }
  // Sigma 1.4 gives ceil(4.2) + 1 = 6, so a drawing starting at −50 gets a box from −6.
  const double m = std::ceil(3 * sigma) + 1;
  const double boxLeft = std::max(left - m, -m);
  const double boxTop = std::max(top - m, -m);
  const double boxRight = std::min(right + m, width + m);
  const double boxBottom = std::min(bottom + m, height + m);
  if (boxLeft >= boxRight || boxTop >= boxBottom) return std::nullopt;
  // Rounding outwards keeps partly covered pixels inside the box.
  return BlurLayerBox{static_cast<int>(std::floor(boxLeft)), static_cast<int>(std::floor(boxTop)),
                      static_cast<int>(std::ceil(boxRight)), static_cast<int>(std::ceil(boxBottom))};
}

}  // namespace orvane::viewfinder
