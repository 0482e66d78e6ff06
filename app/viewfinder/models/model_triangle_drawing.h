#pragma once

#include <QRect>
#include <QRectF>
#include <cstdint>
#include <vector>

#include "viewfinder/models/core/software_rasterizer.h"
#include "viewfinder/models/model_instance.h"
#include "viewfinder/scene/scene_raster_layer.h"
#include "viewfinder/scene/terrain_mesh_drawing.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// How a triangle cut by the near plane is drawn: left out, with its corners
// moved onto the plane, or clipped exactly.
enum class NearPlaneClipKind { none, simple, exact };

// Models' screen boxes are tested against the canvas grown by this margin.
inline constexpr double kModelCanvasMargin = 160;

struct ModelDrawOptions {
  const RasterTexture* texture = nullptr;
  const std::vector<double>* textureCoordinates = nullptr;
  NearPlaneClipKind nearClip = NearPlaneClipKind::exact;
  // Test and write the layer's depth buffer.
  bool depthTested = false;
  // Draw the model's triangles farthest first.
  bool backToFront = false;
  // Multiplies every corner colour's alpha (the model's opacity).
  double opacity = 1;
  // Without depth testing under a rectilinear projection: collect the
  // model's clipped pieces in one fixed batch drawn after its other
  // triangles, instead of drawing each clipped triangle in its place.
  bool batchClippedPieces = false;
};

// Fills the model's per-paint buffers: camera depth (forward component) of
// every vertex when `withDepth`, its screen point and whether it is in front
// of the camera; answers the screen box of the visible vertices.
QRectF projectModel(ModelInstance& model, const ViewProjection& projection, bool withDepth);

// Whether the triangle (camera-space corners) is kept by the model's face
// culling: with backFaces a triangle whose front, by its corner order
// counter-clockwise seen from outside, faces away is left out; with
// largeFaces only such a triangle of at least 350 m² (`squaredArea`, m⁴).
bool keepsModelFace(BuildingBackfaceCullMode mode, const CameraPoint& a, const CameraPoint& b, const CameraPoint& c,
                    double squaredArea);

// Whether the model's face `face` (camera-space corners) is kept by its face
// culling; a model without a face of 350 m² culls none under largeFaces, and
// a face whose area is not known counts as large.
bool keepsModelFace(const ModelInstance& model, int face, const CameraPoint& a, const CameraPoint& b,
                    const CameraPoint& c);

// Rasterises the model's triangles (after projectModel) into `layer`: face
// culling, the screen-box test against the canvas grown by 160 px, the near
// clip of `options`, optional depth testing and back-to-front order. Without
// depth testing under a rectilinear projection the exact clip cuts a
// triangle by the near plane and the guard-band frustum, and a visible
// triangle reaching beyond the guard band is clipped to it on the screen;
// each such triangle's pieces are drawn as a batch and count one clipped
// triangle (with batchClippedPieces, every piece counts). With depth
// testing a near-clipped polygon of n corners counts n − 2.
MeshDrawCounts drawModelTriangles(SceneRasterLayer& layer, const ViewProjection& projection, const ModelInstance& model,
                                  const ModelDrawOptions& options);

// Queues the model (after projectModel with depths, rectilinear projection)
// into the software rasterizer: its triangles clipped where they reach behind
// the eye or beyond the canvas grown by 160 px, its feature edges when
// `drawEdges` and either `highlightEdges` or the viewfinder's model-edges
// layer (`edgesLayer`) ask for them, and its own line segments.
MeshDrawCounts rasterizeModelInstance(SoftwareRasterizer& rasterizer, const ViewProjection& projection,
                                      ModelInstance& model, bool edgesLayer, bool drawEdges = true,
                                      bool highlightEdges = false);

// The screen box of a model version's visible vertices under the
// projection, or an empty box when it has none or a corner is not finite.
QRectF projectedModelBounds(const ModelInstance& version, const ViewProjection& projection);

}  // namespace orvane::viewfinder
