/*
 * Checks the two painters of the panorama canvas: one draws the scene image through a projection,
 * the other lays shot footprints over it. The first test builds pairs of painters that differ in
 * one input and asks the newer one whether it must repaint over the older. The second paints into
 * plain images with paintCanvas, canvas first and overlay on top, then reads single pixels and
 * saves pictures for viewing. Both projections are local functions from canvas fractions (u, v) to
 * a sky direction, so expected pixel positions can be worked out by hand.
 */
#include "viewfinder/panorama/panorama_canvas_painter.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "common/widgets/view_test_support.h"

namespace orvane::viewfinder {
namespace {

using common::PanoramaCanvasProjection;

std::optional<SkyDirection> rectangular(double u, double v) { return SkyDirection{u * 360, 90 - v * 180}; }

// The nadir at the centre, the horizon at radius 0.35, nothing beyond 0.5.
std::optional<SkyDirection> littlePlanet(double u, double v) {
  // Azimuth 0 points up from the centre and 90 to the right, because y grows downwards and is
  // negated. Adding 360 before fmod brings the -180 to 180 of atan2 into 0 to 360. The altitude
  // grows with the radius: 0 gives -90, 0.35 gives 0, and the rim at 0.5 gives about 38.6.
  const double x = u - 0.5, y = v - 0.5, r = std::hypot(x, y);
  if (r > 0.5) return std::nullopt;
  return SkyDirection{std::fmod(std::atan2(x, -y) * 180 / M_PI + 360, 360), r / 0.35 * 90 - 90};
}

// An equirectangular scene: sky above, ground below, a red mark at azimuth 90
// and a yellow one straddling the 0/360 seam.
std::shared_ptr<const QImage> sceneImage() {
  // Two pixels make a degree, so azimuth 90 is x = 180, inside the red mark's 170 to 189. The
  // yellow mark is painted in two halves, 7.5 degrees on either side of the seam, from altitude 40
  // down to the horizon.
  auto image = std::make_shared<QImage>(720, 360, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(image.get());
  QLinearGradient sky(0, 0, 0, 180);
  sky.setColorAt(0, QColor(20, 60, 150));
  sky.setColorAt(1, QColor(170, 200, 235));
  painter.fillRect(0, 0, 720, 180, sky);
  painter.fillRect(0, 180, 720, 180, QColor(70, 100, 50));
  for (int x = 0; x < 720; x += 60) painter.fillRect(x, 150, 8, 30, QColor(40, 50, 40));
  painter.fillRect(170, 120, 20, 60, Qt::red);
  painter.fillRect(0, 100, 15, 80, Qt::yellow);
  painter.fillRect(705, 100, 15, 80, Qt::yellow);
  return image;
}

QImage paintCanvas(const PanoramaCanvasPainter& canvas, const PanoramaOverlayPainter* overlay, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // This grey occurs nowhere in the scene, so a pixel that still has it was not painted.
  image.fill(QColor(30, 30, 30));
  QPainter painter(&image);
  canvas.paint(painter, size);
  if (overlay) overlay->paint(painter, size);
  return image;
}

TEST(PanoramaCanvasPainter, RepaintsOnlyForItsInputs) {
  const auto scene = sceneImage();
  const PanoramaCanvasSpec canvas{PanoramaCanvasProjection::rectangular, 360, 180};
  const PanoramaCanvasPainter base(scene, canvas, rectangular, 0, 0, false);
  EXPECT_FALSE(PanoramaCanvasPainter(scene, canvas, rectangular, 0, 0, false).shouldRepaint(base));
  // A second image with the same pixels still asks for a repaint: it is the image object that
  // counts, not its content.
  EXPECT_TRUE(PanoramaCanvasPainter(sceneImage(), canvas, rectangular, 0, 0, false).shouldRepaint(base));
  EXPECT_TRUE(PanoramaCanvasPainter(scene, {PanoramaCanvasProjection::rectangular, 300, 180}, rectangular, 0, 0, false)
                  .shouldRepaint(base));
  EXPECT_TRUE(PanoramaCanvasPainter(scene, canvas, rectangular, 5, 0, false).shouldRepaint(base));
  EXPECT_TRUE(PanoramaCanvasPainter(scene, canvas, rectangular, 0, 0, true).shouldRepaint(base));

  const auto plan = std::make_shared<const PanoramaShotFootprints>();
  const std::array<QString, 4> labels{"a", "b", "c", "d"};
  const PanoramaOverlayPainter overlay(plan, canvas, rectangular, 1, {2, 3}, Qt::LeftToRight, labels);
  // Rebuilds the overlay from copies of the first one's inputs after `change` has altered them, so
  // each check below varies a single input and leaves the rest equal.
  const auto with = [&](auto change) {
    auto p = plan;
    auto c = canvas;
    int selection = 1;
    std::vector<int> parameters{2, 3};
    Qt::LayoutDirection direction = Qt::LeftToRight;
    std::array<QString, 4> texts = labels;
    change(p, c, selection, parameters, direction, texts);
    return PanoramaOverlayPainter(p, c, rectangular, selection, parameters, direction, texts).shouldRepaint(overlay);
  };
  EXPECT_FALSE(with([](auto&, auto&, int&, auto&, auto&, auto&) {}));
  // New labels alone do not ask for a repaint, unlike the other inputs varied here.
  EXPECT_FALSE(with([](auto&, auto&, int&, auto&, auto&, auto& t) { t[2] = "changed"; }));
  // Both plans are empty, so only the identity of the shared object differs.
  EXPECT_TRUE(with([](auto& p, auto&, int&, auto&, auto&, auto&) { p = std::make_shared<const PanoramaShotFootprints>(); }));
  EXPECT_TRUE(with([](auto&, auto& c, int&, auto&, auto&, auto&) { c.verticalSpan = 90; }));
  EXPECT_TRUE(with([](auto&, auto&, int& s, auto&, auto&, auto&) { s = 2; }));
  EXPECT_TRUE(with([](auto&, auto&, int&, auto& d, auto&, auto&) { d[1] = 4; }));
  EXPECT_TRUE(with([](auto&, auto&, int&, auto&, auto& t, auto&) { t = Qt::RightToLeft; }));
  // The painter `overlay` was built without photo areas, so default areas must compare equal to
  // leaving the argument out.
  const auto marking = [&](PanoramaPhotoAreas areas) {
    return PanoramaOverlayPainter(plan, canvas, rectangular, 1, {2, 3}, Qt::LeftToRight, labels, std::move(areas))
        .shouldRepaint(overlay);
  };
  EXPECT_FALSE(marking({}));
  EXPECT_TRUE(marking({.shown = true, .selectedShots = {}, .hoveredShots = {}, .accent = {}}));
  // A changed selection or hover counts even while the areas are not shown.
  EXPECT_TRUE(marking({.shown = false, .selectedShots = {0}, .hoveredShots = {}, .accent = {}}));
  EXPECT_TRUE(marking({.shown = false, .selectedShots = {}, .hoveredShots = {1}, .accent = {}}));
}

TEST(PanoramaCanvasPainter, DrawsTheSceneThroughTheProjection) {
  const auto scene = sceneImage();
  const QString dir = common::testing::snapshotDir();

  const PanoramaCanvasPainter plain(scene, {PanoramaCanvasProjection::rectangular, 360, 180}, rectangular, 0, 0, false);
  const QImage flat = paintCanvas(plain, nullptr, QSize(720, 360));
  flat.save(dir + "/panorama_canvas_rectangular.png");
  EXPECT_EQ(flat.pixel(180, 150), QColor(Qt::red).rgb());  // azimuth 90

  // Each footprint is a cone: the component of a unit direction along an axis exceeds cos 20 when
  // the direction lies within 20 degrees of it. The first surrounds east, azimuth 90, the second
  // north, azimuth 0.
  const auto plan = std::make_shared<const PanoramaShotFootprints>(PanoramaShotFootprints{
      {[](const std::array<double, 3>& d) { return d[0] > std::cos(20 * M_PI / 180); }, QColor(255, 160, 0)},
      {[](const std::array<double, 3>& d) { return d[1] > std::cos(20 * M_PI / 180); }, QColor(0, 200, 255)}});
  const PanoramaCanvasSpec disc{PanoramaCanvasProjection::littlePlanet, 360, 180};
  const PanoramaCanvasPainter planet(scene, disc, littlePlanet, 0, 0, false);
  const PanoramaOverlayPainter overlay(plan, disc, littlePlanet, 0, {}, Qt::LeftToRight, {});
  const QImage round = paintCanvas(planet, &overlay, QSize(400, 400));
  round.save(dir + "/panorama_canvas_little_planet.png");
  // Outside the disc the canvas stays as it was; the seam's yellow mark is whole north of the centre.
  EXPECT_EQ(round.pixel(2, 2), QColor(30, 30, 30).rgb());
  // Altitude 20 lies at radius (20 + 90) / 90 x 0.35 = 0.428, or 171 px of 400, so y = 200 - 171 =
  // 29. The spot is close to the rim of the northern footprint, whose colour may mix in, hence
  // lower bounds instead of an exact yellow.
  const QColor north = round.pixelColor(200, 29);  // azimuth 0, altitude 20
  EXPECT_GT(north.red(), 150);
  EXPECT_GT(north.green(), 150);

  const PanoramaCanvasPainter turned(scene, disc, littlePlanet, 30, 0, false);
  paintCanvas(turned, nullptr, QSize(400, 400)).save(dir + "/panorama_canvas_little_planet_rotated.png");
  // No scene yet: nothing drawn.
  const QImage empty = paintCanvas(PanoramaCanvasPainter(nullptr, disc, littlePlanet, 0, 0, false), nullptr, QSize(100, 100));
  EXPECT_EQ(empty.pixel(50, 50), QColor(30, 30, 30).rgb());
}

}  // namespace
}  // namespace orvane::viewfinder
