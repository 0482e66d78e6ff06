/*
 * Draws coloured, optionally textured triangles into a raster layer through the surface-level
 * functions of the same names. Each draw is clipped to the layer's dirty limit, and the box it
 * returns is then marked dirty on the layer. A fixed batch takes the same path whenever its
 * callback runs.
 */
#include "viewfinder/scene/vertex_drawing.h"

#include <vector>

namespace orvane::viewfinder {

namespace {

RasterBox clipOf(const SceneRasterLayer& canvas) {
  const QRect& limit = canvas.dirtyLimit();
  if (limit.isEmpty()) return {};
  // QRect's right and bottom are inclusive, the box's are exclusive: a limit with left 10 and
  // width 5 has right() 14 and gives 15.
  return {limit.left(), limit.top(), limit.right() + 1, limit.bottom() + 1};
}

void markDrawn(SceneRasterLayer& canvas, const RasterBox& drawn) {
  if (!drawn.empty())
    canvas.markDirty(QRect(drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top));
}

}  // namespace

void drawVerticesModulated(SceneRasterLayer& canvas, std::span<const float> positions,
                           std::span<const float> textureCoords, std::span<const std::uint32_t> colours,
                           std::optional<std::span<const std::uint16_t>> indices, const RasterTexture* texture) {
  markDrawn(canvas, drawVerticesModulated(canvas.surface(), clipOf(canvas), positions, textureCoords, colours, indices,
                                          texture));
}

void drawBatch(const GrowableTriangleBatch& batch, SceneRasterLayer& canvas, const RasterTexture* texture) {
  markDrawn(canvas, drawBatch(batch, canvas.surface(), clipOf(canvas), texture));
}

FixedTriangleBatch fixedBatchDrawingInto(SceneRasterLayer& canvas, const RasterTexture* texture) {
  return FixedTriangleBatch([&canvas, texture](std::span<const float> positions, std::span<const float> textureCoords,
                                               std::span<const std::uint32_t> colours) {
    drawVerticesModulated(canvas, positions, textureCoords, colours, std::nullopt, texture);
  });
}

}  // namespace orvane::viewfinder
