#pragma once

#include <QImage>
#include <QRect>
#include <vector>

#include "viewfinder/models/core/raster_buffers.h"
#include "viewfinder/scene/core/triangle_raster.h"

class QPainter;

namespace orvane::viewfinder {

// A transparent picture the size of the canvas that meshes are rasterised
// into, with an optional depth buffer, drawn onto the canvas in one image
// draw. It remembers the region drawn since the last flush so a flush copies
// and clears only that.
class SceneRasterLayer {
 public:
  // Sizes the layer to the canvas (clearing it when the size changes) and
  // sets whether it keeps a depth buffer, cleared to "nothing drawn".
  void begin(int width, int height, bool withDepth);

  RasterSurface surface();
  // Grows the region to flush by a drawn box.
  void markDirty(const QRect& box);
  // Keeps later draws inside `box`; an empty box lifts the limit.
  void setDirtyLimit(const QRect& box) { limit_ = box; }
  const QRect& dirtyLimit() const { return limit_; }
  // The region drawn since the last flush.
  const QRect& dirtyRegion() const { return dirty_; }

  // Draws the drawn region onto `painter` and clears it.
  void flush(QPainter& painter);

  const QImage& image() const { return image_; }
  bool hasDepth() const { return !depth_.empty(); }
  void clearDepth();

 private:
  QImage image_;
  std::vector<float> depth_;
  QRect dirty_;
  QRect limit_;
};

// The layers a scene painter draws with: the terrain's, and the buffers of
// the software rasterizer of the depth-tested models.
struct SceneRasterLayers {
  SceneRasterLayer terrain;
  RasterBuffers raster;
};

}  // namespace orvane::viewfinder
