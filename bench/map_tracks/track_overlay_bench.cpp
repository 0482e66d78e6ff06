// The track overlay on the raster home map: 100 visible tracks of 5,000
// samples each turned into their published lines and painted on one
// 1920 x 1080 frame (the goal is under 16 ms of wall time for the paint),
// then the frames of a drag and of a pinch over them, and of a drag with all
// of them in view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

#include "bench/support/scratch_application.h"
#include "map/selection/tracks/core/track_shapes.h"
#include "map/surface/raster_map_view.h"

namespace {

using namespace orvane;

// 100 wandering walks of 5,000 samples around the view's centre.
std::vector<std::vector<user_data::KmlPoint>> walks() {
  std::vector<std::vector<user_data::KmlPoint>> tracks(100);
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    double lat = 46.0 + 0.002 * static_cast<double>(t % 10);
    double lon = 7.5 + 0.003 * static_cast<double>(t / 10);
    for (int i = 0; i < 5000; ++i) {
      lat += 0.00002 * std::sin(i * 0.01 + static_cast<double>(t));
      lon += 0.00002 * std::cos(i * 0.013 + static_cast<double>(t));
      tracks[t].push_back({.latitude = lat, .longitude = lon, .seg = i == 2500});
    }
  }
  return tracks;
}

std::vector<map::MapPolyline> publishedLines(const std::vector<std::vector<user_data::KmlPoint>>& tracks) {
  std::vector<map::MapPolyline> lines;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const bool emphasised = t == 0;
    const auto pieces = map::trackLinePieces(tracks[t]);
    for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
      lines.push_back({.id = "tracks_" + std::to_string(t) + "_" + std::to_string(piece),
                       .points = pieces[piece],
                       .colour = map::trackLineColour(std::nullopt, emphasised),
                       .width = map::trackLineWidth(emphasised)});
    }
  }
  return lines;
}

void trackOverlayFrameFullHd(benchmark::State& state) {
  bench::ensureScratchWidgetApplication("track_bench");
  map::RasterMapView view;
  view.resize(1920, 1080);
  view.centreOn({46.1, 7.55}, 12.5);
  view.setPolylines(publishedLines(walks()));
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&frame);
    view.render(painter);
  }
}
BENCHMARK(trackOverlayFrameFullHd)->Unit(benchmark::kMillisecond);

// The frames of a drag: the camera moves a few pixels between frames.
void trackOverlayPanFullHd(benchmark::State& state) {
  bench::ensureScratchWidgetApplication("track_bench");
  map::RasterMapView view;
  view.resize(1920, 1080);
  view.centreOn({46.1, 7.55}, 12.5);
  view.setPolylines(publishedLines(walks()));
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    const double way = (step++ % 20) < 10 ? 1 : -1;  // to and fro, keeping the tracks in view
    view.setCamera(map::panCameraBy(view.camera(), 3.5 * way, way));
    QPainter painter(&frame);
    view.render(painter);
  }
}
BENCHMARK(trackOverlayPanFullHd)->Unit(benchmark::kMillisecond);

// The frames of a pinch: every frame at another zoom thins and strokes anew.
void trackOverlayZoomFullHd(benchmark::State& state) {
  bench::ensureScratchWidgetApplication("track_bench");
  map::RasterMapView view;
  view.resize(1920, 1080);
  view.centreOn({46.1, 7.55}, 12.5);
  view.setPolylines(publishedLines(walks()));
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    map::MapCamera camera = view.camera();
    camera.zoom += (step++ % 20) < 10 ? 0.01 : -0.01;  // in and out, about the first zoom
    view.setCamera(camera);
    QPainter painter(&frame);
    view.render(painter);
  }
}
BENCHMARK(trackOverlayZoomFullHd)->Unit(benchmark::kMillisecond);

// The frames of a drag with every track whole in view, at a zoom where each
// keeps more of its points.
void trackOverlayAllInViewPanFullHd(benchmark::State& state) {
  bench::ensureScratchWidgetApplication("track_bench");
  map::RasterMapView view;
  view.resize(1920, 1080);
  view.centreOn({46.010, 7.515}, 14.5);
  view.setPolylines(publishedLines(walks()));
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    const double way = (step++ % 20) < 10 ? 1 : -1;
    view.setCamera(map::panCameraBy(view.camera(), 3.5 * way, way));
    QPainter painter(&frame);
    view.render(painter);
  }
}
BENCHMARK(trackOverlayAllInViewPanFullHd)->Unit(benchmark::kMillisecond);

void trackOverlayLines(benchmark::State& state) {
  const auto tracks = walks();
  for (auto _ : state) benchmark::DoNotOptimize(publishedLines(tracks));
}
BENCHMARK(trackOverlayLines)->Unit(benchmark::kMillisecond);

}  // namespace
