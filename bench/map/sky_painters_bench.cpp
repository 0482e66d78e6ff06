// The painters of the home map's pin sky dome and camera pin direction: one
// paint each on a full-HD canvas (the goal is under 2 ms a paint; the busy
// dome carries every kind of item at once, the default night what the map
// builds with its default switches), and the repaint decision between two
// equal sky domes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "map/overlays/horizon_dome_grid_view.h"
#include "map/painters/camera_direction_arrow_painter.h"
#include "map/painters/camera_field_of_view_painter.h"
#include "map/painters/core/pin_sky_repaint.h"
#include "map/painters/pin_sky_overlay_painter.h"
#include "map/painters/core/sky_direction.h"
#include "platform/core/app_directories.h"

namespace {

using namespace orvane;

void ensureSkyApplication() {
  static QApplication* app = [] {
    const auto home = std::filesystem::temp_directory_path() / ("sky_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "sky_bench";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    platform::initApplicationIdentity();
    return application;
  }();
  (void)app;
}

// A busy night dome: four rise/set rays with tags, the Milky Way band with
// its spokes, a moonbow, a sector, the day's Sun and Moon paths with hour
// labels and a marker of every kind.
map::PinSkyScene busyScene() {
  map::PinSkyScene s;
  s.centre = {960, 540};
  s.radius = 180;
  s.mapBearing = 20;
  s.directionRays = {{"event:Sunrise", 62, 0xFFFFB71D, "Sunrise"},
                     {"event:Sunset", 298, 0xFFE67903, "Sunset"},
                     {"event:Moonrise:1", 105, 0xFF7EBCFC, "Moonrise"},
                     {"event:Moonset:2", 250, 0xFF0071FC, "Moonset"}};
  for (int i = 0; i < 72; ++i) {
    const double t = i / 72.0;
    s.bandSamples.push_back(std::fmod(100 + 360 * t, 360));
    s.bandSamples.push_back(70 * std::sin(t * 2 * M_PI) - 10);
  }
  s.bandAlpha = 204;
  s.bandAnchors = {{110, 0}, {190, 60}, {280, 0}};
  s.bows = {{285, -30, true}};
  s.sectors = {{"sweep", 200, 245, 0xFF4FC3F7, "Golden"}};
  auto paths = std::make_shared<map::SunMoonPaths>();
  for (int h = 0; h < 24; ++h) paths->hourLabels.push_back(std::to_string(h));
  paths->sunSegments.emplace_back();
  paths->moonSegments.emplace_back();
  for (int i = 30; i <= 126; ++i) {
    const double t = (i - 30) / 96.0;
    const std::optional<int> hour = i % 6 == 0 ? std::optional<int>(i / 6) : std::nullopt;
    paths->sunSegments.back().push_back({62 + 236 * t, 64 * std::sin(t * M_PI), hour});
    paths->moonSegments.back().push_back({105 + 145 * t, 38 * std::sin(t * M_PI), hour});
  }
  s.paths = paths;
  s.bodyMarkers = {{.id = "body:sun", .azimuth = 340, .altitude = -30, .bodyKind = map::SkyBodyKind::sun},
                   {.id = "body:moon", .azimuth = 140, .altitude = 25, .bodyKind = map::SkyBodyKind::moon},
                   {.id = "body:mwc", .azimuth = 175, .altitude = 20, .bodyKind = map::SkyBodyKind::milkyWayCore}};
  s.radiantMarkers = {{.id = "radiant:selected", .azimuth = 40, .altitude = 50, .activityLevel = 2}};
  s.cometMarkers = {{.id = "comet:selected", .azimuth = 300, .altitude = 12}};
  s.planetMarkers = {{.id = "planet:Jupiter", .azimuth = 120, .altitude = 40, .colour = 0xFF9E6B3F},
                     {.id = "planet:Saturn", .azimuth = 210, .altitude = 30, .colour = 0xFFC79A5B}};
  s.deepSkyMarkers = {{.id = "deepSky:selected", .azimuth = 80, .altitude = 55}};
  s.starMarkers = {{.id = "star:selected", .azimuth = 15, .altitude = 35, .colour = 0xFFFFFFFF}};
  return s;
}

QImage& canvas() {
  static QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  return image;
}

template <typename Paint>
void paintLoop(benchmark::State& state, Paint&& paint) {
  ensureSkyApplication();
  QImage& image = canvas();
  for (auto _ : state) {
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QSizeF(image.size()));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_PinSkyOverlayPaint(benchmark::State& state) {
  const map::PinSkyOverlayPainter painter(busyScene());
  paintLoop(state, [&](QPainter& p, QSizeF size) { painter.paint(p, size); });
}
BENCHMARK(BM_PinSkyOverlayPaint)->Unit(benchmark::kMillisecond);

// What the home map builds on a dark night with its default switches: the
// rise and set rays with tags, the Sun, Moon and core rays and the band.
void BM_PinSkyOverlayPaintDefaultNight(benchmark::State& state) {
  auto scene = busyScene();
  scene.bows.clear();
  scene.sectors.clear();
  scene.paths.reset();
  scene.radiantMarkers.clear();
  scene.cometMarkers.clear();
  scene.planetMarkers.clear();
  scene.deepSkyMarkers.clear();
  scene.starMarkers.clear();
  const map::PinSkyOverlayPainter painter(std::move(scene));
  paintLoop(state, [&](QPainter& p, QSizeF size) { painter.paint(p, size); });
}
BENCHMARK(BM_PinSkyOverlayPaintDefaultNight)->Unit(benchmark::kMillisecond);

// Clearing the canvas alone, which every paint above includes.
void BM_SkyCanvasClear(benchmark::State& state) {
  paintLoop(state, [](QPainter&, QSizeF) {});
}
BENCHMARK(BM_SkyCanvasClear)->Unit(benchmark::kMillisecond);

void BM_PinSkyOverlayRepaintDecision(benchmark::State& state) {
  const auto a = busyScene();
  auto b = busyScene();
  b.paths = a.paths;
  for (auto _ : state) benchmark::DoNotOptimize(map::shouldRepaintPinSky(a, b));
}
BENCHMARK(BM_PinSkyOverlayRepaintDecision)->Unit(benchmark::kMicrosecond);

void BM_CameraFieldOfViewPaint(benchmark::State& state) {
  const map::CameraFieldOfViewPainter painter({.centre = {960, 540}, .heading = 1.0, .halfAngle = 0.33,
                                               .length = 160, .fillColour = QColor(0x4F, 0xC3, 0xF7)});
  paintLoop(state, [&](QPainter& p, QSizeF size) { painter.paint(p, size); });
}
BENCHMARK(BM_CameraFieldOfViewPaint)->Unit(benchmark::kMillisecond);

void BM_CameraDirectionArrowPaint(benchmark::State& state) {
  const map::CameraDirectionArrowPainter painter({960, 540}, {0.6, -0.8});
  paintLoop(state, [&](QPainter& p, QSizeF size) { painter.paint(p, size); });
}
BENCHMARK(BM_CameraDirectionArrowPaint)->Unit(benchmark::kMillisecond);

void BM_HorizonDomeGridPaint(benchmark::State& state) {
  const map::HorizonDomeGridPainter painter(
      {{960, 540},
       180,
       [](double a, double h) { return map::skyDirectionOffset(a, h, 20, 0); },
       20,
       0,
       {"N", "NE", "E", "SE", "S", "SW", "W", "NW"},
       1,
       map::horizonDomeGridStyle(map::HomeMapType::satellite)});
  paintLoop(state, [&](QPainter& p, QSizeF size) { painter.paint(p, size); });
}
BENCHMARK(BM_HorizonDomeGridPaint)->Unit(benchmark::kMillisecond);

}  // namespace
