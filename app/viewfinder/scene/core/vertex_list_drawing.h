#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "viewfinder/scene/core/triangle_batch.h"
#include "viewfinder/scene/core/triangle_raster.h"

namespace orvane::viewfinder {

// The scene's vertex drawing: a triangle list of screen positions (x, y per
// vertex), texture coordinates (u, v per vertex, 0..1 of the texture) and
// ARGB vertex colours, every pixel the texture's colour multiplied by the
// interpolated vertex colour (the colour alone without a texture), drawn
// source-over into `canvas` in list order and inside `clip` (an empty box:
// the whole canvas), never depth-tested. Without `indices` every three
// consecutive vertices form a triangle; a triangle naming a vertex beyond
// the lists is skipped. Answers the box of the pixels that may have changed
// (empty when none did).
RasterBox drawVerticesModulated(const RasterSurface& canvas, const RasterBox& clip, std::span<const float> positions,
                                std::span<const float> textureCoords, std::span<const std::uint32_t> colours,
                                std::optional<std::span<const std::uint16_t>> indices, const RasterTexture* texture);

// The same with 32-bit indices (meshes of more than 65536 vertices).
RasterBox drawVerticesModulated(const RasterSurface& canvas, const RasterBox& clip, std::span<const float> positions,
                                std::span<const float> textureCoords, std::span<const std::uint32_t> colours,
                                std::span<const std::uint32_t> indices, const RasterTexture* texture);

// Draws what the batch holds, as 32-bit lists; nothing for an empty batch.
RasterBox drawBatch(const GrowableTriangleBatch& batch, const RasterSurface& canvas, const RasterBox& clip,
                    const RasterTexture* texture);

}  // namespace orvane::viewfinder
