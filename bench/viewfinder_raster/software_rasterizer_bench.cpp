/*
 * Measures how long a software rasterizer takes over a town of 300 box houses, with the set-up
 * kept out of the figure. townAhead builds and projects each house once before the timed loop,
 * with the same view that the loop later hands to rasterizeModelTriangles. Each frame then feeds
 * the houses one by one to a new SoftwareRasterizer, whose output ends in CountingCanvas as a
 * running sum.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "viewfinder/models/core/model_edge_flags.h"
#include "viewfinder/models/core/model_triangle_raster.h"
#include "viewfinder/models/core/software_rasterizer.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace {

using namespace orvane::viewfinder;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kBuildings = 300;

// A canvas that takes the calls and draws nothing: the figure is the
// rasterizer's own work.
class CountingCanvas : public RasterCanvas {
 public:
  void drawColouredTriangles(std::span<const float> positions, std::span<const std::int32_t>) override {
    values += positions.size();
  }
  void drawLinePairs(std::span<const float> v, std::uint32_t) override { values += v.size(); }
  std::size_t values = 0;
};

// One projected building: a box with its feature edges.
struct Building {
  // Flat x, y, z triples with no index: every three vertices in a row are one triangle. Colours,
  // screen, inFront and depths hold one entry per vertex in the same order.
  std::vector<double> vertices;
  std::vector<std::uint32_t> colours;
  std::vector<orvane::common::PlanePoint> screen;
  std::vector<char> inFront;
  std::vector<double> depths;
  std::vector<std::uint8_t> flags;
};

std::vector<Building> townAhead(const ViewProjection& view) {
  std::vector<Building> town;
  for (int b = 0; b < kBuildings; ++b) {
    // Rows of houses 60 m to 1.5 km ahead, across a 90° view.
    const double north = 60 + 1440.0 * (b % 30) / 30 + 7 * (b / 30);
    // Column b / 30 fans out from -north / 2 to north / 2: house 0 stands at north 60, east -30,
    // house 299 at north 60 + 1392 + 63 = 1515, east 757.5.
    const double east = (b / 30 - 4.5) * north / 9;
    const double w = 8 + b % 5, d = 10, h = 6 + (b * 7) % 20;
    Building m;
    const auto quad = [&](std::array<double, 3> p, std::array<double, 3> q, std::array<double, 3> r,
                          std::array<double, 3> s, std::uint32_t colour) {
      for (const auto& k : {p, q, r, p, r, s}) {
        m.vertices.insert(m.vertices.end(), k.begin(), k.end());
        m.colours.push_back(colour);
      }
    };
    const double x0 = east, x1 = east + w, y0 = north, y1 = north + d;
    // Corners run anticlockwise seen from outside, so the normals point outward. With no floor,
    // five faces give 10 triangles and 30 vertices a house.
    quad({x0, y0, 0}, {x1, y0, 0}, {x1, y0, h}, {x0, y0, h}, 0xFFB09070u);
    quad({x1, y0, 0}, {x1, y1, 0}, {x1, y1, h}, {x1, y0, h}, 0xFF907050u);
    quad({x0, y1, 0}, {x0, y0, 0}, {x0, y0, h}, {x0, y1, h}, 0xFF907050u);
    quad({x1, y1, 0}, {x0, y1, 0}, {x0, y1, h}, {x1, y1, h}, 0xFF806040u);
    quad({x0, y0, h}, {x1, y0, h}, {x1, y1, h}, {x0, y1, h}, 0xFF705040u);
    for (std::size_t i = 0; i < m.vertices.size() / 3; ++i) {
      const CameraPoint p = toCameraPoint(view, m.vertices[3 * i], m.vertices[3 * i + 1], m.vertices[3 * i + 2]);
      // Tested before projecting, as perspective has no usable screen point at or behind the eye.
      // Such a vertex gets a placeholder so that the lists stay aligned.
      const bool shown = isInFrontOfCamera(view, p);
      m.screen.push_back(shown ? projectCameraPoint(view, p) : orvane::common::PlanePoint{});
      m.inFront.push_back(shown ? 1 : 0);
      m.depths.push_back(p.z);
    }
    m.flags = modelEdgeFlags(m.vertices);
    town.push_back(std::move(m));
  }
  return town;
}

// One 1920 × 1080 frame of 300 buildings with their edges: queue, depth and
// coverage passes, resolve to rectangles and the edge lines.
void BM_SoftwareRasterizerTownFrame(benchmark::State& state) {
  ViewCameraPose pose;
  pose.z = 12;
  pose.pitch = -0.05;
  pose.fieldOfView = 60 * M_PI / 180;
  const ViewProjection view = buildViewProjection(pose, {kWidth, kHeight});
  const std::vector<Building> town = townAhead(view);
  // Declared outside the loop so that the buffers carry over from frame to frame.
  RasterBuffers buffers;
  CountingCanvas canvas;
  for (auto _ : state) {
    SoftwareRasterizer raster(canvas, kWidth, kHeight, buffers);
    for (const Building& m : town) {
      const ModelRasterInput input{m.vertices, m.colours, m.screen, m.inFront, m.depths, m.flags, {}, {}};
      rasterizeModelTriangles(raster, view, input, {}, false);
    }
    raster.flushFrame();
    benchmark::DoNotOptimize(canvas.values);
  }
}
BENCHMARK(BM_SoftwareRasterizerTownFrame)->Unit(benchmark::kMillisecond);

}  // namespace
