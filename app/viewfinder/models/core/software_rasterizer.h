#pragma once

#include <cstdint>

#include "viewfinder/models/core/raster_buffers.h"
#include "viewfinder/models/core/raster_canvas.h"
#include "viewfinder/models/core/terrain_occlusion_pass.h"

namespace orvane::viewfinder {

// Screen coordinates beyond this many pixels are not drawn.
inline constexpr double kMaxRasterCoordinate = 32768;

// Whether a vertex can be queued: x, y and z finite, |x| and |y| at most
// 32768 pixels. The depth has no range limit here.
bool isRasterVertexValid(double x, double y, double z);

// Draws opaque model triangles and their edge lines on a canvas with
// per-pixel hidden-surface removal, anti-aliased edges and occlusion by the
// terrain. Primitives are queued in canvas pixels with their view depth (m)
// and drawn by flushFrame. The rasterizers of one canvas share its
// RasterBuffers, so only one may be in use at a time: making one empties the
// queues of any other.
class SoftwareRasterizer {
 public:
  // A canvas of width × height pixels (each rounded up, at least 1).
  SoftwareRasterizer(RasterCanvas& canvas, double width, double height, RasterBuffers& buffers);

  // One filled triangle of an ARGB colour; dropped when a vertex is invalid
  // or at or behind the eye, when it is degenerate or wholly off the canvas.
  void addTriangle(std::int32_t color, double x0, double y0, double z0, double x1, double y1, double z1, double x2,
                   double y2, double z2);
  // A line in the default edge style; drawn only where the region of the
  // frame's triangles reaches, so it does not widen the frame.
  void addEdgeSegment(double x0, double y0, double z0, double x1, double y1, double z1);
  // A line of its own colour; dropped when the colour's alpha is 0.
  void addColoredSegment(std::int32_t color, double x0, double y0, double z0, double x1, double y1, double z1);
  // Adds a screen box (canvas pixels) to the area where the terrain may hide
  // occludable triangles.
  void markOccludableArea(double left, double top, double right, double bottom);
  // Rasterizes and draws everything queued since the last flush.
  void flushFrame();

  // Given to every triangle addTriangle queues: the terrain may hide it.
  void setOccludable(bool occludable) { occludable_ = occludable; }
  bool occludable() const { return occludable_; }
  // The terrain of the occlusion pass; set before the first occludable area.
  void setTerrainOccluders(const TerrainOccluderSet* occluders) { terrainOccluders_ = occluders; }

  int canvasWidth() const { return canvasWidth_; }
  int canvasHeight() const { return canvasHeight_; }
  RasterBuffers& buffers() { return buffers_; }

 private:
  // The pixel box of a primitive's x and y range, or false when it is off
  // the canvas.
  bool pixelBox(double minX, double maxX, double minY, double maxY, PixelBox& box) const;

  RasterCanvas& canvas_;
  int canvasWidth_;
  int canvasHeight_;
  RasterBuffers& buffers_;
  const TerrainOccluderSet* terrainOccluders_ = nullptr;
  bool occludable_ = false;
};

}  // namespace orvane::viewfinder
