#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "common/geo/panorama_canvas_projection.h"
#include "viewfinder/panorama/core/panorama_warp_mesh.h"

class QPainter;

namespace orvane::viewfinder {

// The canvas of the panorama planner: its projection and spans (degrees),
// compared by value.
struct PanoramaCanvasSpec {
  common::PanoramaCanvasProjection projection = common::PanoramaCanvasProjection::rectangular;
  double horizontalSpan = 360;
  double verticalSpan = 180;
  bool operator==(const PanoramaCanvasSpec&) const = default;

  // Little planet and fisheye draw a disc.
  bool discProjection() const {
    return projection == common::PanoramaCanvasProjection::littlePlanet ||
           projection == common::PanoramaCanvasProjection::fisheye;
  }
};

// Draws the viewfinder's rendered 360-degree scene (an equirectangular image)
// re-projected into the canvas through the 97 x 97 warp mesh.
class PanoramaCanvasPainter {
 public:
  PanoramaCanvasPainter(std::shared_ptr<const QImage> scene, PanoramaCanvasSpec canvas, CanvasDirection projection,
                        double rotationDegrees, double rotationAxisAltitude, bool sceneOutdated);

  // True when the scene is another snapshot or the canvas, rotation or outdated flag changed.
  bool shouldRepaint(const PanoramaCanvasPainter& old) const;
  void paint(QPainter& painter, QSize size) const;

 private:
  std::shared_ptr<const QImage> scene_;
  PanoramaCanvasSpec canvas_;
  CanvasDirection projection_;
  double rotationDegrees_;
  double rotationAxisAltitude_;
  bool sceneOutdated_;
};

// The planned shots as the overlay draws them: each shot's frame test on a
// unit direction (east, north, up) and its colour.
struct PanoramaShotFootprint {
  std::function<bool(const std::array<double, 3>&)> frameContains;
  QColor colour;
};
using PanoramaShotFootprints = std::vector<PanoramaShotFootprint>;

// The photo areas the overlay marks: while shown, the shots of the selected
// row (indices into the plan) are framed in the accent colour, those of the
// hovered row filled with it, and every other shot is drawn faintly. Nothing
// is marked while hidden or when no row is chosen.
struct PanoramaPhotoAreas {
  bool shown = false;
  std::vector<int> selectedShots;
  std::vector<int> hoveredShots;
  QColor accent;
  bool operator==(const PanoramaPhotoAreas&) const = default;

  bool marking() const { return shown && !(selectedShots.empty() && hoveredShots.empty()); }
};

// Draws the footprints of the planned shots over the canvas.
class PanoramaOverlayPainter {
 public:
  PanoramaOverlayPainter(std::shared_ptr<const PanoramaShotFootprints> plan, PanoramaCanvasSpec canvas,
                         CanvasDirection projection, int selection, std::vector<int> drawingParameters,
                         Qt::LayoutDirection textDirection, std::array<QString, 4> labels,
                         PanoramaPhotoAreas photoAreas = {});

  // True when the plan is another object or the selection, canvas, drawing
  // parameters, text direction or photo areas changed; the label texts are
  // not compared.
  bool shouldRepaint(const PanoramaOverlayPainter& old) const;
  // Each shot's covered cells, merged into runs per row, at 32 % of its colour.
  void paint(QPainter& painter, QSize size) const;

 private:
  std::shared_ptr<const PanoramaShotFootprints> plan_;
  PanoramaCanvasSpec canvas_;
  CanvasDirection projection_;
  int selection_;
  std::vector<int> drawingParameters_;
  Qt::LayoutDirection textDirection_;
  std::array<QString, 4> labels_;
  PanoramaPhotoAreas photoAreas_;
};

}  // namespace orvane::viewfinder
