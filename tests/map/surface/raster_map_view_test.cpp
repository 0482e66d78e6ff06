#include "map/surface/raster_map_view.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/core/async.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// A tile of fine stripes that differ by tile and layer, so that a frame drawn
// a pixel off, or from a stale tile, shows.
std::string stripedTile(int x, int y, int z, int hue) {
  QImage image(256, 256, QImage::Format_ARGB32);
  for (int row = 0; row < 256; ++row) {
    for (int column = 0; column < 256; ++column) {
      const int v = (column * 7 + row * 13 + x * 31 + y * 17 + z * 5) % 64;
      image.setPixel(column, row, qRgba((hue + v * 3) % 256, (v * 4) % 256, (hue * 2 + row) % 256, 200 + v / 2));
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

RasterTileFetch stripes(int hue) {
  return [hue](int x, int y, int z) -> QCoro::Task<std::optional<std::string>> { co_return stripedTile(x, y, z, hue); };
}

// Two layers at different tile zooms, the upper one half transparent.
std::vector<RasterTileLayer> twoLayers() {
  return {{.key = "base", .fetch = stripes(40), .useCache = false, .maxNativeZoom = 18, .zIndex = 0},
          {.key = "over", .fetch = stripes(160), .useCache = false, .maxNativeZoom = 0, .zIndex = 1, .opacity = 0.5}};
}

QImage frameOf(RasterMapView& view) {
  QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::black);
  QPainter painter(&frame);
  view.render(painter);
  return frame;
}

// The largest difference of a colour channel between two frames.
int largestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return largest;
}

// A view at the camera with every visible tile drawn.
QImage settledFrame(const MapCamera& camera, QSize size) {
  RasterMapView view;
  view.resize(size);
  view.setLayers(twoLayers());
  view.setCamera(camera);
  frameOf(view);  // the tiles land while this frame is drawn
  return frameOf(view);
}

TEST(RasterMapViewTest, MovedFramesDrawWhatAFreshViewDrawsThere) {
  const QSize size(300, 200);
  RasterMapView view;
  view.resize(size);
  view.setLayers(twoLayers());
  // Far enough from tile edges that the small moves keep the same tiles.
  view.setCamera({{100.25, 80}, 1.4, 0});
  frameOf(view);
  frameOf(view);
  struct Move {
    const char* what;
    double dx;
    double dy;
    double turn;
  };
  // Whole-pixel moves reuse the last frame; the others draw afresh.
  const Move moves[] = {{"right", 3, 1, 0},           {"left and down", -7, -2, 0},  {"up", 0, -5, 0},
                        {"a tile's width", 256, 0, 0}, {"past the view", 0, 450, 0}, {"half a pixel", 0.5, 0, 0},
                        {"then whole", 4, 1, 0},       {"turned", 0, 0, 30},         {"turned, moved", -6, 3, 0}};
  for (const Move& move : moves) {
    MapCamera camera = panCameraBy(view.camera(), move.dx, move.dy);
    camera.rotationDeg += move.turn;
    view.setCamera(camera);
    const QImage moved = frameOf(view);
    // The strips drawn anew round their sampling apart by a level or so per
    // layer; a frame a pixel off differs by more than ten.
    EXPECT_LE(largestDifference(moved, settledFrame(view.camera(), size)), 4) << move.what;
  }
}

TEST(RasterMapViewTest, ADenseLinePaintsWhatItsEndsPaint) {
  const QSize size(300, 200);
  RasterMapView view;
  view.resize(size);
  view.setCamera({{128, 128}, 10, 0});
  // 3,000 points a twentieth of a pixel apart, across 150 px of the view.
  const common::PlanePoint from = screenToWorld(view.camera(), {300, 200}, {75, 90});
  const common::PlanePoint to = screenToWorld(view.camera(), {300, 200}, {225, 110});
  std::vector<common::GeoPoint> dense;
  for (int i = 0; i <= 3000; ++i) {
    const double f = i / 3000.0;
    dense.push_back(unprojectFromWorld(MapCrs::epsg3857, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}));
  }
  const MapPolyline line{.id = "line", .points = dense, .colour = 0xFF2060E0u, .width = 3};
  view.setPolylines({line});
  const QImage thinned = frameOf(view);
  MapPolyline ends = line;
  ends.points = {dense.front(), dense.back()};
  view.setPolylines({ends});
  const QImage straight = frameOf(view);
  // Antialiasing many short segments shades a few edge pixels a level or so apart.
  EXPECT_LE(largestDifference(thinned, straight), 8) << "the line lies where its points are";
  view.setPolylines({});
  EXPECT_GT(largestDifference(frameOf(view), straight), 100) << "the line is drawn";
}

TEST(RasterMapViewTest, ALabelValueOfAPolygonIsNotWrittenOnTheMap) {
  // Three rings around one pin, as the camera-cloud and depth-of-field
  // circles publish them: their values are radii in metres.
  RasterMapView view;
  view.resize(QSize(300, 200));
  view.setCamera({{128, 128}, 9, 0});
  const common::GeoPoint pin =
      unprojectFromWorld(MapCrs::epsg3857, screenToWorld(view.camera(), {300, 200}, {150, 100}));
  std::vector<MapPolygon> rings;
  for (const double radius : {20'000.0, 40'000.0, 60'000.0}) {
    rings.push_back({.id = "ring_" + std::to_string(static_cast<int>(radius)),
                     .outerRing = {{pin.latitude + radius / 111'000, pin.longitude},
                                   {pin.latitude, pin.longitude + radius / 80'000},
                                   {pin.latitude - radius / 111'000, pin.longitude}},
                     .strokeColour = 0xFF4DD0E1u,
                     .strokeWidth = 2});
  }
  view.setPolygons(rings);
  const QImage bare = frameOf(view);
  for (MapPolygon& ring : rings) {
    ring.labelPoint = pin;
    ring.labelValue = "203928.88524483791";
  }
  view.setPolygons(rings);
  EXPECT_EQ(largestDifference(frameOf(view), bare), 0);
}

TEST(RasterMapViewTest, ATileThatLandsAfterAFrameIsInTheNextFrame) {
  RasterMapView view;
  view.resize(256, 256);
  view.setBackground(Qt::black);
  view.setCamera({{128, 128}, 2.5, 0});
  const QRgb red = qRgb(255, 0, 0);
  view.setLayers({{.key = "late",
                   .fetch = [](int, int, int) -> QCoro::Task<std::optional<std::string>> {
                     co_await platform::delay(0ms);
                     QImage tile(256, 256, QImage::Format_RGB32);
                     tile.fill(Qt::red);
                     QByteArray bytes;
                     QBuffer buffer(&bytes);
                     buffer.open(QIODevice::WriteOnly);
                     tile.save(&buffer, "PNG");
                     co_return bytes.toStdString();
                   },
                   .useCache = false}});
  EXPECT_EQ(frameOf(view).pixel(128, 128), qRgb(0, 0, 0)) << "nothing has landed yet";
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.tilesLoading() == 0; }, 10000));
  EXPECT_EQ(frameOf(view).pixel(128, 128), red);
  // A new set of layers is drawn from its own tiles, not from the last frame.
  view.setLayers({});
  EXPECT_EQ(frameOf(view).pixel(128, 128), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace orvane::map
