#pragma once

#include "geodata/imagery/core/terrain_imagery.h"
#include "geodata/imagery/imagery_mosaic_builder.h"
#include "viewfinder/painter/scene_preview_builder.h"

namespace orvane::viewfinder {

// The satellite source the viewfinder's imagery comes from: Google's Chinese
// host where that was detected, else its official one.
geodata::TerrainImagery currentImagerySource();

// Drapes `atlas` on the scene's base mesh: every vertex gets its place in
// the atlas image (ImageryMosaic::pixelAt, scaled to 0..1), the image
// becomes the mesh's own and the atlas revision moves on.
void applySatelliteAtlas(ScenePreview& scene, const geodata::ImageryMosaic& atlas);

}  // namespace orvane::viewfinder
