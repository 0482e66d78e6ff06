#pragma once

#include <cstdint>
#include <span>

namespace orvane::viewfinder {

// Black at alpha 89 of 255: the paint of model edges in the default style.
inline constexpr std::uint32_t kDefaultEdgeColour = 0x59000000u;

// What the software rasterizer draws on: the paint call's canvas. Positions
// are canvas pixels.
class RasterCanvas {
 public:
  virtual ~RasterCanvas() = default;
  // A triangle list (x, y per vertex, six vertices per rectangle) whose
  // vertices carry their own ARGB colours, drawn source-over.
  virtual void drawColouredTriangles(std::span<const float> positions, std::span<const std::int32_t> colours) = 0;
  // Separate lines x0, y0, x1, y1, one pixel wide, butt caps, anti-aliased, in
  // one ARGB colour.
  virtual void drawLinePairs(std::span<const float> values, std::uint32_t colour) = 0;
};

}  // namespace orvane::viewfinder
