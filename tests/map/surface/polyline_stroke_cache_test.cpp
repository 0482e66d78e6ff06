#include "map/surface/polyline_stroke_cache.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "map/surface/core/map_projection.h"
#include "map/surface/core/screen_polyline.h"
#include "map/surface/raster_map_view.h"

namespace orvane::map {
namespace {

const QSize kSize(300, 200);

// Wandering lines about a point, half transparent and crossing each other, so
// that a layer laid in the wrong order or a line placed a pixel off shows.
std::vector<MapPolyline> walks(const common::GeoPoint& around, double phase) {
  std::vector<MapPolyline> lines;
  for (int t = 0; t < 6; ++t) {
    MapPolyline line{.id = "walk_" + std::to_string(t),
                     .colour = t == 0 ? 0xFF22C55Eu : 0x80000000u | (0x2060E0u + 0x301000u * t),
                     .width = t == 0 ? 5.0 : 3.0};
    double lat = around.latitude + 0.004 * (t % 3) - 0.004;
    double lon = around.longitude + 0.006 * (t / 3) - 0.006;
    for (int i = 0; i < 3000; ++i) {
      lat += 0.000006 * std::sin(i * 0.004 + t + phase);
      lon += 0.000009 * std::cos(i * 0.005 + t * 1.7 + phase);
      line.points.push_back({lat, lon});
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// The frame as the view paints it, into an image of the given pixel ratio.
QImage frameOf(RasterMapView& view, double ratio = 1) {
  QImage frame(view.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(ratio);
  frame.fill(Qt::black);
  QPainter painter(&frame);
  view.render(painter);
  return frame;
}

// The frame of each line thinned at the camera and stroked by its pen on the
// frame itself, as the lines were drawn before their outlines were kept.
QImage strokedFrame(const MapCamera& camera, const std::vector<MapPolyline>& lines, double ratio = 1) {
  QImage frame(kSize * ratio, QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(ratio);
  frame.fill(Qt::white);
  QPainter painter(&frame);
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (const MapPolyline& line : lines) {
    std::vector<common::PlanePoint> world;
    for (const auto& point : line.points) world.push_back(projectToWorld(MapCrs::epsg3857, point));
    const auto screen = screenPolyline(camera, {double(kSize.width()), double(kSize.height())}, world, true);
    QPolygonF points;
    for (const auto& p : screen) points.append({p.x, p.y});
    painter.setPen(QPen(QColor::fromRgba(line.colour), line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points);
  }
  return frame;
}

// How far two frames differ: their largest difference of a colour channel,
// and the pixels that differ by more than rounding.
struct Difference {
  int largest = 0;
  int pixels = 0;
};

// Laying a layer over the frame may round a level or so apart from painting on it.
constexpr int kRounding = 2;

Difference differenceOf(const QImage& a, const QImage& b) {
  Difference difference;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
      difference.largest = std::max(difference.largest, d);
      if (d > kRounding) ++difference.pixels;
    }
  }
  return difference;
}

// The lines as stroked on the frame, but for rounding: a line a pixel off, or
// a stale one, differs by a full level on hundreds of pixels.
void expectSameLines(const QImage& drawn, const QImage& stroked, const std::string& what) {
  const Difference difference = differenceOf(drawn, stroked);
  EXPECT_LE(difference.largest, kRounding) << what;
}

std::unique_ptr<RasterMapView> viewOf(const MapCamera& camera, const std::vector<MapPolyline>& lines) {
  auto view = std::make_unique<RasterMapView>();
  view->resize(kSize);
  view->setBackground(Qt::white);
  view->setCamera(camera);
  view->setPolylines(lines);
  return view;
}

TEST(PolylineStrokeCacheTest, PansTurnsAndZoomsDrawWhatTheStrokedLinesDraw) {
  const common::GeoPoint place{46.1, 7.55};
  const auto lines = walks(place, 0);
  const MapCamera start{projectToWorld(MapCrs::epsg3857, place), 14.5, 0};
  auto view = viewOf(start, lines);
  struct Step {
    const char* what;
    double dx;
    double dy;
    double turn;
    double zoom;
  };
  // Each step moves on from the last one's camera.
  const Step steps[] = {{"first frame", 0, 0, 0, 0},      {"panned", 37.3, -12.6, 0, 0},
                        {"turned", 0, 0, 30, 0},           {"panned while turned", -20.5, 8.25, 0, 0},
                        {"zoomed in", 0, 0, 0, 0.5},       {"zoomed out again", 0, 0, 0, -0.5},
                        {"a fraction of a zoom", 0, 0, 0, 0.01}, {"turned back and panned", 5, 5, -30, 0}};
  for (const Step& step : steps) {
    MapCamera camera = panCameraBy(view->camera(), step.dx, step.dy);
    camera.rotationDeg += step.turn;
    camera.zoom += step.zoom;
    view->setCamera(camera);
    expectSameLines(frameOf(*view), strokedFrame(view->camera(), lines), step.what);
  }
  EXPECT_GT(differenceOf(frameOf(*view), strokedFrame(view->camera(), {})).pixels, 1000) << "the lines are drawn";
}

TEST(PolylineStrokeCacheTest, NewLinesAtTheSameZoomAreStrokedAnew) {
  const common::GeoPoint place{46.1, 7.55};
  const MapCamera camera{projectToWorld(MapCrs::epsg3857, place), 14.5, 10};
  auto view = viewOf(camera, walks(place, 0));
  frameOf(*view);
  // As many lines, of the same ids and pens, on other paths.
  const auto moved = walks(place, 2);
  view->setPolylines(moved);
  expectSameLines(frameOf(*view), strokedFrame(camera, moved), "the new lines");
  EXPECT_GT(differenceOf(frameOf(*view), strokedFrame(camera, walks(place, 0))).pixels, 1000) << "not the old outlines";
  view->setPolylines({});
  EXPECT_EQ(differenceOf(frameOf(*view), strokedFrame(camera, {})).largest, 0) << "no lines, no outlines";
}

TEST(PolylineStrokeCacheTest, LinesByTheWorldsSeamDrawWhatTheStrokedLinesDraw) {
  struct Case {
    const char* what;
    common::GeoPoint centre;
    common::GeoPoint from;
    common::GeoPoint to;
  };
  // The camera west of the seam looking at a line east of it (the line on the
  // copy of the world to the west), and a line across the seam.
  const Case cases[] = {{"beyond the seam", {-20, -179.99}, {-20.01, 179.97}, {-19.99, 179.995}},
                        {"across the seam", {-20, 179.999}, {-20.01, 179.98}, {-19.99, -179.98}}};
  for (const Case& c : cases) {
    MapPolyline line{.id = "seam", .colour = 0x80E02060u, .width = 4};
    for (int i = 0; i <= 400; ++i) {
      const double f = i / 400.0;
      double lon = c.from.longitude + (c.to.longitude - c.from.longitude + (c.to.longitude < c.from.longitude ? 360 : 0)) * f;
      if (lon > 180) lon -= 360;
      line.points.push_back({c.from.latitude + (c.to.latitude - c.from.latitude) * f + 0.002 * std::sin(f * 20), lon});
    }
    const MapCamera camera{projectToWorld(MapCrs::epsg3857, c.centre), 12, 0};
    auto view = viewOf(camera, {line});
    const QImage drawn = frameOf(*view);
    expectSameLines(drawn, strokedFrame(camera, {line}), c.what);
    EXPECT_GT(differenceOf(drawn, strokedFrame(camera, {})).pixels, 200) << c.what << ": the line is drawn";
    view->setCamera(panCameraBy(camera, 60, 0));
    expectSameLines(frameOf(*view), strokedFrame(view->camera(), {line}), std::string(c.what) + ", panned");
  }
}

TEST(PolylineStrokeCacheTest, AFrameOfTwiceThePixelsDrawsWhatTheStrokedLinesDraw) {
  const common::GeoPoint place{46.1, 7.55};
  const auto lines = walks(place, 1);
  const MapCamera camera{projectToWorld(MapCrs::epsg3857, place), 14, 15};
  auto view = viewOf(camera, lines);
  expectSameLines(frameOf(*view, 2), strokedFrame(camera, lines, 2), "twice the pixels");
}

TEST(PolylineStrokeCacheTest, AMovedPainterDrawsWhatTheStrokedLinesDraw) {
  const common::GeoPoint place{46.1, 7.55};
  const auto lines = walks(place, 1);
  const MapCamera camera{projectToWorld(MapCrs::epsg3857, place), 14, 15};
  auto view = viewOf(camera, lines);
  // Painted on a larger image, the view's origin moved into it.
  QImage frame(kSize + QSize(20, 10), QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::black);
  QPainter painter(&frame);
  painter.translate(20, 10);
  view->render(painter);
  painter.end();
  expectSameLines(frame.copy(20, 10, kSize.width(), kSize.height()), strokedFrame(camera, lines), "moved painter");
}

TEST(PolylineStrokeCacheTest, OutlinesAreKeptForOneZoomAndTurn) {
  const MapPolyline line{.id = "line", .points = {{46, 7}, {46.01, 7.03}, {46.02, 7}}, .width = 3};
  std::vector<std::vector<common::PlanePoint>> world(1);
  for (const auto& point : line.points) world[0].push_back(projectToWorld(MapCrs::epsg3857, point));
  PolylineStrokeCache cache;
  const QRectF atTwelve = cache.at(12, 0, {line}, world)[0].outline.boundingRect();
  EXPECT_EQ(cache.at(12, 0, {line}, world)[0].outline.boundingRect(), atTwelve) << "the same camera keeps them";
  const QRectF atThirteen = cache.at(13, 0, {line}, world)[0].outline.boundingRect();
  EXPECT_NEAR(atThirteen.width() - 3, 2 * (atTwelve.width() - 3), 0.01) << "a new zoom strokes them anew";
  const QRectF turned = cache.at(13, 90, {line}, world)[0].outline.boundingRect();
  EXPECT_NEAR(turned.width(), atThirteen.height(), 0.01) << "a turn strokes them anew";
  EXPECT_NEAR(turned.height(), atThirteen.width(), 0.01) << "a turn strokes them anew";
  cache.clear();
  world[0].pop_back();
  EXPECT_LT(cache.at(13, 90, {line}, world)[0].outline.boundingRect().width(), turned.width()) << "cleared";
}

}  // namespace
}  // namespace orvane::map
