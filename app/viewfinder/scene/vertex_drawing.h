#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "viewfinder/scene/core/vertex_list_drawing.h"
#include "viewfinder/scene/scene_raster_layer.h"

namespace orvane::viewfinder {

// The vertex drawing of the scene's canvas: drawVerticesModulated into the
// layer within its dirty limit, growing the region the layer flushes.
void drawVerticesModulated(SceneRasterLayer& canvas, std::span<const float> positions,
                           std::span<const float> textureCoords, std::span<const std::uint32_t> colours,
                           std::optional<std::span<const std::uint16_t>> indices, const RasterTexture* texture);

// Draws what the batch holds into the layer; nothing for an empty batch.
void drawBatch(const GrowableTriangleBatch& batch, SceneRasterLayer& canvas, const RasterTexture* texture);

// A fixed batch whose flushes draw into `canvas` with `texture`; both must
// outlive it.
FixedTriangleBatch fixedBatchDrawingInto(SceneRasterLayer& canvas, const RasterTexture* texture);

}  // namespace orvane::viewfinder
