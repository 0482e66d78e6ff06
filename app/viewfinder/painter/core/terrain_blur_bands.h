#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace orvane::viewfinder {

inline constexpr int kTerrainBlurBandCount = 31;

// The depth-of-field band of a mean depth in kilometres (0..30).
using BlurBandOf = std::function<int(double km)>;

// A mesh's triangles sorted into blur bands: per band the three vertex
// indices of each of its triangles, in index order.
using TerrainBlurBands = std::array<std::vector<std::uint32_t>, kTerrainBlurBandCount>;

// The bands are drawn in blurLevelOrder (depth_of_field_blur.h): from the
// farthest behind the focus to the nearest in front of it.

// Sorts the triangles of a mesh into blur bands by depth (metres along the
// viewing axis, per vertex): a triangle with three visible corners by the
// mean depth of the three, one with one or two visible corners by the mean
// depth of those; a triangle with no visible corner, or one naming a vertex
// beyond the arrays, is dropped. A band beyond 0..30 is held to it.
TerrainBlurBands sortTrianglesIntoBlurBands(std::span<const std::uint32_t> indices,
                                            std::span<const std::uint8_t> visible, std::span<const float> depths,
                                            const BlurBandOf& bandOf);
TerrainBlurBands sortTrianglesIntoBlurBands(std::span<const std::uint16_t> indices,
                                            std::span<const std::uint8_t> visible, std::span<const float> depths,
                                            const BlurBandOf& bandOf);

// The box (pixels, right and bottom exclusive) of the blurred layer of a band
// whose drawing covers [left, right) × [top, bottom) on a canvas of
// width × height: grown by m = ceil(3σ) + 1 on every side and kept within m
// of the canvas. None when that leaves nothing, or the drawing's box is not
// finite: the band is then drawn without blur.
struct BlurLayerBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
std::optional<BlurLayerBox> blurLayerBox(double left, double top, double right, double bottom, double sigma,
                                         double width, double height);

}  // namespace orvane::viewfinder
