// The model preview painting an orbit view of a 5,000-triangle model with its
// feature edges into a 480 × 320 canvas (the marker editor's preview size):
// the projection, the far-to-near sort, the filled triangles and the outlined
// creases. The feature-edge mask is computed on the first paint and cached
// with the mesh, as in the editor. Goal: under 16 ms per paint. The mask
// computation alone and the paint without outlines are measured beside it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "user_data/model_builder/core/mesh_feature_edges.h"
#include "user_data/model_builder/ui/model_preview_painter.h"

namespace {

QGuiApplication& application() {
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "user_data_bench";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  return *app;
}

// A hill of 50 × 50 quads (5,000 triangles), 20 m across and up to 6 m high,
// each triangle with its own vertices, as imported models often are.
std::shared_ptr<const orvane::user_data::PreviewTriangles> hill() {
  orvane::common::MeshModel mesh;
  constexpr int kCells = 50;
  const auto height = [](int i, int j) {
    const double x = (i - kCells / 2.0) / 10, y = (j - kCells / 2.0) / 10;
    return 6000 * std::exp(-(x * x + y * y) / 2) + 300 * std::sin(i * 0.7) * std::cos(j * 0.5);
  };
  const auto vertex = [&](int i, int j) {
    mesh.vertices.insert(mesh.vertices.end(), {i * 400.0 - 10000, j * 400.0 - 10000, height(i, j)});
    return static_cast<int>(mesh.vertices.size() / 3) - 1;
  };
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) {
      mesh.faces.push_back({vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1)});
      mesh.faces.push_back({vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1)});
    }
  }
  return std::make_shared<const orvane::user_data::PreviewTriangles>(orvane::user_data::previewTrianglesOf(mesh));
}

// Paints the preview into a 480 × 320 canvas once per iteration.
void paintEveryIteration(benchmark::State& state, const orvane::user_data::ModelPreviewPainter& painter) {
  QImage canvas(480, 320, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    canvas.fill(Qt::black);
    QPainter p(&canvas);
    painter.paint(p, QSizeF(canvas.size()));
    p.end();
    benchmark::DoNotOptimize(canvas.constBits());
  }
}

void BM_PaintOrbitViewOf5000Triangles(benchmark::State& state) {
  application();
  const auto mesh = hill();
  const orvane::user_data::ModelPreviewPainter painter{.mesh = mesh,
                                                      .edgeColour = QColor(0x33, 0x3B, 0x58),
                                                      .yaw = 0.7,
                                                      .pitch = 0.5,
                                                      .bottomStrip = 26,
                                                      .showFeatureEdges = true};
  paintEveryIteration(state, painter);
  state.counters["triangles"] = static_cast<double>(mesh->faces.size());
  const auto mask = orvane::user_data::featureEdgeMask(mesh);
  state.counters["featureEdgeSlots"] = static_cast<double>(std::count(mask->begin(), mask->end(), 1));
}
BENCHMARK(BM_PaintOrbitViewOf5000Triangles)->Unit(benchmark::kMillisecond);

void BM_FeatureEdgeMaskOf5000Triangles(benchmark::State& state) {
  const auto mesh = hill();
  for (auto _ : state) benchmark::DoNotOptimize(orvane::user_data::computeFeatureEdgeMask(*mesh));
}
BENCHMARK(BM_FeatureEdgeMaskOf5000Triangles)->Unit(benchmark::kMillisecond);

// The same paint without outlines, for comparison.
void BM_PaintOrbitViewWithoutEdges(benchmark::State& state) {
  application();
  const auto mesh = hill();
  const orvane::user_data::ModelPreviewPainter painter{.mesh = mesh, .edgeColour = QColor(0x33, 0x3B, 0x58), .yaw = 0.7,
                                                      .pitch = 0.5, .bottomStrip = 26, .showFeatureEdges = false};
  paintEveryIteration(state, painter);
}
BENCHMARK(BM_PaintOrbitViewWithoutEdges)->Unit(benchmark::kMillisecond);
}  // namespace
