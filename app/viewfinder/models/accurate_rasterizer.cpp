#include "viewfinder/models/accurate_rasterizer.h"

namespace orvane::viewfinder {

AccurateRasterizer::AccurateRasterizer(SceneRasterLayer& layer, int width, int height) : layer_(layer) {
  layer_.begin(width, height, true);
}

void AccurateRasterizer::addOccluder(const ViewProjection& projection, MeshDrawInput mesh) {
  mesh.depthOnly = true;
  mesh.texture = nullptr;
  const QRect limit = layer_.dirtyLimit();
  layer_.setDirtyLimit({});
  drawTerrainMesh(layer_, projection, mesh);
  layer_.setDirtyLimit(limit);
}

void AccurateRasterizer::limitDirtyRegion(const QRect& box) { layer_.setDirtyLimit(box); }

MeshDrawCounts AccurateRasterizer::rasterize(const ViewProjection& projection, const ModelInstance& model,
                                             const RasterTexture* texture,
                                             const std::vector<double>* textureCoordinates) {
  ModelDrawOptions options;
  options.texture = texture;
  options.textureCoordinates = textureCoordinates;
  options.nearClip = NearPlaneClipKind::exact;
  options.depthTested = true;
  return drawModelTriangles(layer_, projection, model, options);
}

void AccurateRasterizer::flush(QPainter& painter) { layer_.flush(painter); }

}  // namespace orvane::viewfinder
