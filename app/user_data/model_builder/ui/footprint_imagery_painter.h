#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <memory>
#include <optional>

#include "common/models/core/mesh_model.h"
#include "user_data/model_builder/core/model_preview_rules.h"

class QPainter;

namespace orvane::user_data {

// A square of aerial imagery around a marker: the image, the marker's pixel
// in it, the ground metres of one pixel and the side length in pixels.
struct FootprintMosaic {
  QImage image;
  double originX = 0;
  double originY = 0;
  double metresPerPixel = 0;
  int side = 768;
};

// Where the painter puts things on a canvas: t logical pixels per mosaic
// pixel, so that the footprint's larger side (40 m for a tiny one) spans 55%
// of the width at zoom 1, around the centre moved by the pan.
struct FootprintImageryLayout {
  FootprintImageryLayout(const FootprintMosaic& mosaic, const FootprintBox& box, QSizeF canvas, double zoom,
                         QPointF pan);

  QPointF mosaicToCanvas(double u, double v) const;
  // A ground point in metres (x east, y north of the marker).
  QPointF groundToCanvas(double x, double y) const;
  // Ground metres per canvas pixel.
  double metresPerCanvasPixel() const { return metresPerPixel / t; }

  double t = 0;
  QPointF centre;
  double originX = 0;
  double originY = 0;
  double metresPerPixel = 0;
};

// The scale bar of a canvas: its length in metres and pixels; none unless
// the metres per canvas pixel are finite and positive.
struct FootprintScaleBar {
  double metres = 0;
  double pixels = 0;
};
std::optional<FootprintScaleBar> footprintScaleBar(double canvasWidth, double metresPerCanvasPixel);

// One paint of the aerial view: the mosaic, a light veil, the model's faces
// seen from above, their bounding box, a cross at the model origin, the size
// label and a scale bar.
struct FootprintImageryPainter {
  std::shared_ptr<const FootprintMosaic> mosaic;
  std::shared_ptr<const common::MeshModel> mesh;
  double zoom = 1;
  QPointF pan;
  QColor accentColour;

  void paint(QPainter& painter, QSizeF canvas) const;
  // A new mosaic or mesh (by identity), zoom or pan.
  bool shouldRepaint(const FootprintImageryPainter& previous) const;
};

}  // namespace orvane::user_data
