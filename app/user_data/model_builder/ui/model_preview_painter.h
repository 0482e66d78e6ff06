#pragma once

#include <QColor>
#include <QSizeF>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "user_data/model_builder/core/model_preview_projection.h"
#include "user_data/model_builder/core/preview_triangles.h"

class QPainter;

namespace orvane::user_data {

// One paint of a model preview: the mesh as a shaded orthographic view
// turned by yaw and pitch, faces from far to near, with outlines of its
// feature edges, an optional highlighted face selection and an optional
// scale bar. An immutable value; keeps nothing between paints but the
// feature-edge mask cached per mesh.
struct ModelPreviewPainter {
  std::shared_ptr<const PreviewTriangles> mesh;
  QColor edgeColour;
  double yaw = 0;
  double pitch = 0;
  double zoom = 1;
  double bottomStrip = 0;
  double padding = 16;
  std::optional<double> referenceDiagonal;
  // None hides the scale bar.
  std::optional<QColor> scaleBarColour;
  bool imperial = false;
  bool showFeatureEdges = true;
  // One byte per face of the source mesh, 1 = selected; ignored unless its
  // length equals that face count.
  std::shared_ptr<const std::vector<std::uint8_t>> selection;
  // None: the edge colour.
  std::optional<QColor> highlightColour;

  // Draws into a canvas of `size` logical pixels; nothing for a mesh without
  // vertices or faces.
  void paint(QPainter& painter, QSizeF size) const;
  // Whether a painter with these values draws differently from `old`.
  bool shouldRepaint(const ModelPreviewPainter& old) const;
  // The selection when it is usable (its length equals the face count).
  const std::vector<std::uint8_t>* usableSelection() const;
};

}  // namespace orvane::user_data
