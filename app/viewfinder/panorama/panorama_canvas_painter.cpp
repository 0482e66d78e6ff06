#include "viewfinder/panorama/panorama_canvas_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <utility>

#include "viewfinder/scene/core/triangle_raster.h"

namespace orvane::viewfinder {

PanoramaCanvasPainter::PanoramaCanvasPainter(std::shared_ptr<const QImage> scene, PanoramaCanvasSpec canvas,
                                             CanvasDirection projection, double rotationDegrees,
                                             double rotationAxisAltitude, bool sceneOutdated)
    : scene_(std::move(scene)),
      canvas_(canvas),
      projection_(std::move(projection)),
      rotationDegrees_(rotationDegrees),
      rotationAxisAltitude_(rotationAxisAltitude),
      sceneOutdated_(sceneOutdated) {}

bool PanoramaCanvasPainter::shouldRepaint(const PanoramaCanvasPainter& old) const {
  return scene_ != old.scene_ || !(canvas_ == old.canvas_) || rotationDegrees_ != old.rotationDegrees_ ||
         sceneOutdated_ != old.sceneOutdated_;
}

void PanoramaCanvasPainter::paint(QPainter& painter, QSize size) const {
  if (!scene_ || scene_->isNull() || size.isEmpty()) return;
  const double width = scene_->width(), height = scene_->height();
  // The image twice side by side: triangles moved across the seam read the repeat.
  QImage repeated(scene_->width() * 2, scene_->height(), QImage::Format_ARGB32_Premultiplied);
  {
    QPainter copy(&repeated);
    copy.setCompositionMode(QPainter::CompositionMode_Source);
    copy.drawImage(0, 0, *scene_);
    copy.drawImage(scene_->width(), 0, *scene_);
  }
  QImage target(size, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::transparent);
  const RasterTexture texture{reinterpret_cast<const std::uint32_t*>(repeated.constBits()), repeated.width(),
                              repeated.height(), static_cast<int>(repeated.bytesPerLine() / 4)};
  const RasterSurface surface{reinterpret_cast<std::uint32_t*>(target.bits()), target.width(), target.height(),
                              static_cast<int>(target.bytesPerLine() / 4), nullptr};
  RasterOptions options;
  options.texture = &texture;
  const WarpTriangles mesh =
      warpTriangles(buildWarpGrid(projection_, rotationDegrees_, rotationAxisAltitude_, width, height), size.width(),
                    size.height(), width);
  const auto vertex = [&](std::size_t i) {
    RasterVertex v;
    v.x = mesh.positions[i].x;
    v.y = mesh.positions[i].y;
    v.u = mesh.textures[i].x / (2 * width);
    v.v = mesh.textures[i].y / height;
    return v;
  };
  for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3) {
    rasterizeTriangle(surface, vertex(i), vertex(i + 1), vertex(i + 2), options);
  }
  // The scene is opaque, so its triangles replace what lies beneath and the empty cells keep it.
  painter.drawImage(0, 0, target);
}

PanoramaOverlayPainter::PanoramaOverlayPainter(std::shared_ptr<const PanoramaShotFootprints> plan,
                                               PanoramaCanvasSpec canvas, CanvasDirection projection, int selection,
                                               std::vector<int> drawingParameters, Qt::LayoutDirection textDirection,
                                               std::array<QString, 4> labels)
    : plan_(std::move(plan)),
      canvas_(canvas),
      projection_(std::move(projection)),
      selection_(selection),
      drawingParameters_(std::move(drawingParameters)),
      textDirection_(textDirection),
      labels_(std::move(labels)) {}

bool PanoramaOverlayPainter::shouldRepaint(const PanoramaOverlayPainter& old) const {
  return plan_ != old.plan_ || selection_ != old.selection_ || !(canvas_ == old.canvas_) ||
         drawingParameters_ != old.drawingParameters_ || textDirection_ != old.textDirection_;
}

void PanoramaOverlayPainter::paint(QPainter& painter, QSize size) const {
  if (!plan_ || size.isEmpty()) return;
  const double aspect = double(size.width()) / size.height();
  const OverlayGrid grid = overlayGridFor(canvas_.discProjection(), aspect);
  const double cellWidth = double(size.width()) / grid.columns, cellHeight = double(size.height()) / grid.rows;
  for (const PanoramaShotFootprint& shot : *plan_) {
    QPainterPath path;
    for (int row = 0; row < grid.rows; ++row) {
      int runStart = -1;
      for (int column = 0; column <= grid.columns; ++column) {
        const bool covered =
            column < grid.columns && isOverlayCellCovered(column, row, grid, projection_, shot.frameContains);
        if (covered && runStart < 0) runStart = column;
        if (!covered && runStart >= 0) {
          // Half a pixel wider each way so neighbouring runs leave no seam.
          path.addRect(QRectF(runStart * cellWidth - 0.5, row * cellHeight - 0.5,
                              (column - runStart) * cellWidth + 1, cellHeight + 1));
          runStart = -1;
        }
      }
    }
    QColor fill = shot.colour;
    fill.setAlphaF(0.32f);
    path.setFillRule(Qt::WindingFill);
    painter.fillPath(path, fill);
  }
}

}  // namespace orvane::viewfinder
