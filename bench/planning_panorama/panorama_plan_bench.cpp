// A full-sphere panorama plan at 14 mm and its canvas: the frame outlines of
// every shot cut into polylines and painted, the shot numbers placed and the
// coverage grid counted, as the canvas view does for a new plan.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <memory>

#include "planning/photo_calculators/panorama/core/canvas_outline.h"
#include "planning/photo_calculators/panorama/core/coverage_grid.h"
#include "planning/photo_calculators/panorama/core/panorama_shot_plan.h"

namespace {

using namespace orvane::planning;

PanoramaRequest fullSphere() {
  PanoramaRequest r;
  r.horizontalSweep = 360;
  r.verticalSweep = 180;
  r.focalLength = 14;
  r.portrait = true;
  r.overlap = 40;
  return r;
}

// Portrait on a 36 x 24 mm sensor.
std::pair<double, double> frameAngles() {
  const auto angle = [](double side) { return 2 * std::atan(side / (2 * 14.0)) * 180 / M_PI; };
  return {angle(24), angle(36)};
}

// The coverage shading of a focused row: the grid counted and drawn as an
// image scaled over the canvas.
void paintCoverage(const std::shared_ptr<const PanoramaShotPlan>& plan, const PanoramaCanvas& canvas, QPainter& painter,
                   double w, double h) {
  const auto [columns, rows] = coverageGridSize(canvas);
  const CoverageGrid grid = computeCoverageGrid(plan, canvas, columns, rows);
  QImage cells(grid.columns, grid.gridRows, QImage::Format_ARGB32_Premultiplied);
  for (int j = 0; j < grid.gridRows; ++j) {
    auto* line = reinterpret_cast<QRgb*>(cells.scanLine(j));
    for (int l = 0; l < grid.columns; ++l) {
      const std::uint8_t c = grid.at(l, j);
      line[l] = c == kCoverageOutsideCanvas ? 0
                : c == kCoverageOutsidePlan ? qPremultiply(qRgba(0, 0, 0, 60))
                                            : qPremultiply(qRgba(40, 200, 160, std::min(40 * c, 200)));
    }
  }
  painter.drawImage(QRectF(0, 0, w, h), cells);
}

void paintCanvas(const std::shared_ptr<const PanoramaShotPlan>& plan, PanoramaCanvasProjection projection,
                 QImage& image, bool shading) {
  const PanoramaCanvas canvas = PanoramaCanvas::forPlan(*plan, projection, 0);
  const double w = image.width(), h = image.height();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  if (shading) paintCoverage(plan, canvas, painter, w, h);
  painter.setPen(QPen(QColor(255, 255, 255), 1.2));
  for (const PanoramaRow& row : plan->rows) {
    for (const PanoramaShot& shot : row.shots) {
      for (const CanvasPolyline& line : canvasOutlinePolylines(canvas, frameForShot(shot).outline(18), w, h)) {
        QPainterPath path(QPointF(line.front().x, line.front().y));
        for (size_t i = 1; i < line.size(); ++i) path.lineTo(line[i].x, line[i].y);
        painter.drawPath(path);
      }
      if (const auto at = shotCanvasPosition(canvas, shot, w, h)) {
        painter.drawText(QPointF(at->u, at->v), QString::number(shot.number));
      }
    }
  }
}

void BM_FullSpherePlanAt14mm(benchmark::State& state) {
  const auto [h, v] = frameAngles();
  for (auto _ : state) benchmark::DoNotOptimize(computeShotPlan(fullSphere(), h, v));
}
BENCHMARK(BM_FullSpherePlanAt14mm)->Unit(benchmark::kMillisecond);

void BM_FullSpherePlanAndCanvasAt14mm(benchmark::State& state) {
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  // The canvas is painted into an image: no display needed.
  if (!QGuiApplication::instance()) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  (void)app;
  const auto projection = static_cast<PanoramaCanvasProjection>(state.range(0));
  const bool shading = state.range(1) != 0;
  QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
  const auto [h, v] = frameAngles();
  for (auto _ : state) {
    image.fill(Qt::black);
    const auto plan = std::make_shared<const PanoramaShotPlan>(computeShotPlan(fullSphere(), h, v));
    paintCanvas(plan, projection, image, shading);
    benchmark::DoNotOptimize(image.constBits());
  }
}
// Arguments: the projection, and whether a focused row shades the coverage.
BENCHMARK(BM_FullSpherePlanAndCanvasAt14mm)
    ->Args({static_cast<int>(PanoramaCanvasProjection::rectangular), 0})
    ->Args({static_cast<int>(PanoramaCanvasProjection::littlePlanet), 0})
    ->Args({static_cast<int>(PanoramaCanvasProjection::mercator), 0})
    ->Args({static_cast<int>(PanoramaCanvasProjection::rectangular), 1})
    ->Args({static_cast<int>(PanoramaCanvasProjection::littlePlanet), 1})
    ->Args({static_cast<int>(PanoramaCanvasProjection::mercator), 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
