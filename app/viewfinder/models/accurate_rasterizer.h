#pragma once

#include <QRectF>
#include <deque>
#include <vector>

#include "viewfinder/models/core/raster_buffers.h"
#include "viewfinder/models/core/software_rasterizer.h"
#include "viewfinder/models/core/terrain_occlusion_pass.h"
#include "viewfinder/models/model_triangle_drawing.h"
#include "viewfinder/models/raster_painter_canvas.h"
#include "viewfinder/scene/terrain_mesh_drawing.h"

class QPainter;

namespace orvane::viewfinder {

// The depth-tested drawing of models through the software rasterizer:
// models queued into one rasterizer hide each other per pixel whatever their
// order, and the terrain entered as occluders hides those marked occludable.
// The buffers are the canvas's own (its painter's layers), so renders on
// several threads never share them; one rasterizer uses them at a time.
class AccurateRasterizer {
 public:
  // Draws on `canvas`, a picture of width × height pixels seen through the
  // rectilinear `projection`.
  AccurateRasterizer(QPainter& canvas, RasterBuffers& buffers, double width, double height,
                     const ViewProjection& projection);
  AccurateRasterizer(const AccurateRasterizer&) = delete;
  AccurateRasterizer& operator=(const AccurateRasterizer&) = delete;

  // Enters a terrain mesh that may hide the occludable models; its arrays
  // must outlive the rasterizer.
  void addOccluder(const MeshDrawInput& mesh);
  // Queues a model projected with depths; an occludable model's screen box
  // is where the terrain is tested against it.
  MeshDrawCounts rasterize(ModelInstance& model, const QRectF& screenBox, bool occludable, bool edgesLayer);
  // Draws what was queued since the last flush.
  void flush();

 private:
  PainterRasterCanvas canvas_;
  ViewProjection projection_;
  TerrainOccluderSet occluders_;
  // Positions of flattened terrain, which the occluder meshes point into.
  std::deque<std::vector<double>> flattened_;
  SoftwareRasterizer rasterizer_;
};

}  // namespace orvane::viewfinder
