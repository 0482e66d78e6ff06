#pragma once

#include <QRect>

#include "viewfinder/models/model_triangle_drawing.h"
#include "viewfinder/scene/scene_raster_layer.h"
#include "viewfinder/scene/terrain_mesh_drawing.h"

class QPainter;

namespace orvane::viewfinder {

// The depth-tested drawing of models: every model of a paint goes into one
// picture with a depth buffer, so buildings hide each other (and terrain that
// was entered as an occluder hides them) whatever their order. The picture
// and its depth buffer are the `layer` of the render that uses them (its
// painter's own, so renders on several threads never share one), sized to
// the canvas at the start of each paint.
class AccurateRasterizer {
 public:
  AccurateRasterizer(SceneRasterLayer& layer, int width, int height);

  // Enters a terrain mesh into the depth buffer only.
  void addOccluder(const ViewProjection& projection, MeshDrawInput mesh);
  // Keeps the drawing of the next models inside `box` (the region a stand-in
  // version covers); an empty box lifts the limit.
  void limitDirtyRegion(const QRect& box);
  MeshDrawCounts rasterize(const ViewProjection& projection, const ModelInstance& model, const RasterTexture* texture,
                           const std::vector<double>* textureCoordinates);
  // Draws what was rasterised since the last flush onto `painter`.
  void flush(QPainter& painter);

 private:
  SceneRasterLayer& layer_;
};

}  // namespace orvane::viewfinder
