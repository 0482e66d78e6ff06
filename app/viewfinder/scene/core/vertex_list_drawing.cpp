/*
 * Walks a triangle list, hands each triangle to rasterizeTriangle and gathers the box of canvas
 * pixels that may have changed. Both index widths and the non-indexed batch run through
 * drawListed, so they share the same bounds checks. Triangles blend over the canvas in turn, so
 * their order in the list affects the result. No state is kept between calls.
 */
#include "viewfinder/scene/core/vertex_list_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvane::viewfinder {

namespace {

// An empty box has to be replaced, not merged: its zero corner would stretch {40, 30, 50, 45} to
// {0, 0, 50, 45}.
void unite(RasterBox& box, const RasterBox& more) {
  if (more.empty()) return;
  if (box.empty()) {
    box = more;
    return;
  }
  box.left = std::min(box.left, more.left);
  box.top = std::min(box.top, more.top);
  box.right = std::max(box.right, more.right);
  box.bottom = std::max(box.bottom, more.bottom);
}

template <typename Index>
RasterBox drawListed(const RasterSurface& canvas, const RasterBox& clip, std::span<const float> positions,
                     std::span<const float> textureCoords, std::span<const std::uint32_t> colours,
                     std::optional<std::span<const Index>> indices, const RasterTexture* texture) {
  // The shorter list sets the count, so an index below it can be read from both.
  const std::size_t vertexCount = std::min(positions.size() / 2, colours.size());
  // With too few texture coordinates the whole call falls back to vertex colours instead of
  // reading past their end.
  const bool textured = texture != nullptr && textureCoords.size() >= vertexCount * 2;
  RasterSurface surface = canvas;
  // Painter's order: the canvas path never tests depth.
  surface.depth = nullptr;
  RasterOptions options;
  options.texture = textured ? texture : nullptr;
  options.clip = clip;
  const auto vertex = [&](std::size_t k) {
    return RasterVertex{positions[k * 2],
                        positions[k * 2 + 1],
                        textured ? textureCoords[k * 2] : 0.0,
                        textured ? textureCoords[k * 2 + 1] : 0.0,
                        colours[k],
                        1};
  };
  // Held to the canvas first: a drawn triangle's corners may lie far off it,
  // beyond the int range of a box.
  const auto held = [](double v, int high) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(high))); };
  RasterBox drawn{};
  const std::size_t corners = indices ? indices->size() : vertexCount;
  // One or two leftover corners are ignored: 7 corners give triangles at 0 and 3.
  for (std::size_t i = 0; i + 2 < corners; i += 3) {
    const std::size_t a = indices ? (*indices)[i] : i;
    const std::size_t b = indices ? (*indices)[i + 1] : i + 1;
    const std::size_t c = indices ? (*indices)[i + 2] : i + 2;
    if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    const RasterVertex va = vertex(a), vb = vertex(b), vc = vertex(c);
    // Non-finite corners also answer 0 here, so the int conversions below never see a NaN.
    if (rasterizeTriangle(surface, va, vb, vc, options) <= 0) continue;
    // Right and bottom are exclusive: x from 10.2 to 14.6 gives 10 to 16. The box is held to the
    // canvas but not to `clip`, so it can reach beyond it.
    unite(drawn, {held(std::floor(std::min({va.x, vb.x, vc.x})), surface.width),
                  held(std::floor(std::min({va.y, vb.y, vc.y})), surface.height),
                  held(std::ceil(std::max({va.x, vb.x, vc.x})) + 1, surface.width),
                  held(std::ceil(std::max({va.y, vb.y, vc.y})) + 1, surface.height)});
  }
  return drawn;
}

}  // namespace

RasterBox drawVerticesModulated(const RasterSurface& canvas, const RasterBox& clip, std::span<const float> positions,
                                std::span<const float> textureCoords, std::span<const std::uint32_t> colours,
                                std::optional<std::span<const std::uint16_t>> indices, const RasterTexture* texture) {
  return drawListed(canvas, clip, positions, textureCoords, colours, indices, texture);
}

RasterBox drawVerticesModulated(const RasterSurface& canvas, const RasterBox& clip, std::span<const float> positions,
                                std::span<const float> textureCoords, std::span<const std::uint32_t> colours,
                                std::span<const std::uint32_t> indices, const RasterTexture* texture) {
  // Wrapped because Index cannot be deduced from a bare span.
  return drawListed(canvas, clip, positions, textureCoords, colours, std::optional(indices), texture);
}

RasterBox drawBatch(const GrowableTriangleBatch& batch, const RasterSurface& canvas, const RasterBox& clip,
                    const RasterTexture* texture) {
  if (batch.empty()) return {};
  const std::vector<float> positions(batch.positions.begin(), batch.positions.end());
  const std::vector<float> textureCoords(batch.textureCoords.begin(), batch.textureCoords.end());
  // Without indices the 16-bit overload sets no limit on the batch's vertex count.
  return drawVerticesModulated(canvas, clip, positions, textureCoords, batch.colours, std::nullopt, texture);
}

}  // namespace orvane::viewfinder
