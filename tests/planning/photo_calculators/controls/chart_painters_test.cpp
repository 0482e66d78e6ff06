// The calculators' small pictures drawn into images, and their repaint rules.

#include "planning/photo_calculators/controls/chart_painters.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

#include "planning/photo_calculators/controls/core/chart_geometry.h"

namespace orvane::planning {
namespace {

using platform::ui::Theme;

// Runs a paint callable on a fully transparent image. Untouched pixels keep alpha 0, which lets
// the tests tell "painted" from "not painted" without knowing a background colour. The painter is
// ended before the image is returned.
template <typename Draw>
QImage draw(int width, int height, Draw&& paint) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paint(painter, QSizeF(width, height));
  painter.end();
  return image;
}

// Writes the picture to a folder beside the test executable. Only the writing is checked; the
// image is not compared with a stored one, so the pixel checks in each test carry the verdict.
void save(const QImage& image, const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/photo_controls_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Adds the differences of the three channels and requires the sum to be strictly below the
// tolerance: 10 off in each channel gives 30 and passes, 20 off in two gives 40 and fails. Alpha
// is ignored, so a transparent pixel compares as black.
bool near(const QColor& a, const QColor& b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < tolerance;
}

// Painting and expectation both read this one palette, so the tests name colours by role and need
// no fixed values for them.
const platform::ui::ThemeColors& colours() { return Theme::application().colors(); }

TEST(AngleOfViewPainter, DrawsTheClampedWedgeAndRepaintsOnTheAngleOnly) {
  const AngleOfViewPainter painter{46.8, QStringLiteral("46.8°")};
  const QImage image = draw(300, 104, [&](QPainter& p, QSizeF s) { painter.paint(p, s, colours()); });
  save(image, QStringLiteral("angle_of_view"));
  // The wedge starts at x 34 and has no height there, so a painted pixel 8 px above the vertex can
  // only come from the bar.
  EXPECT_GT(qAlpha(image.pixel(34, 52 - 8)), 0) << "the sensor bar";
  const AngleOfViewWedge wedge = angleOfViewWedge(300, 104, 46.8);
  // A quarter of the way along the upper ray (its far end lies above the card).
  const QPoint mid(static_cast<int>(std::lround(wedge.vertex.x + (wedge.upper.x - wedge.vertex.x) / 4)),
                   static_cast<int>(std::lround(wedge.vertex.y + (wedge.upper.y - wedge.vertex.y) / 4)));
  int strongest = 0;
  // The ray is a thin slanted line and the sample point was rounded to whole pixels, so the line
  // may fall one row off. The strongest alpha of three rows is used.
  for (int dy = -1; dy <= 1; ++dy) strongest = std::max(strongest, qAlpha(image.pixel(mid + QPoint(0, dy))));
  EXPECT_GT(strongest, 60) << "the upper ray";
  EXPECT_EQ(qAlpha(image.pixel(mid - QPoint(0, 10))), 0) << "nothing outside the wedge";
  // The two painters differ in the caption alone, then in the angle alone, so each result rests on
  // a single field.
  EXPECT_FALSE((AngleOfViewPainter{46.8, QStringLiteral("other")}).shouldRepaint(painter));
  EXPECT_TRUE((AngleOfViewPainter{50, QStringLiteral("46.8°")}).shouldRepaint(painter));
}

TEST(PanoramaCoveragePainter, ArcAndSphereViewsWithTheirRepaintRule) {
  // Five shots over 180° step by 36°, which is what the caption says. The 30 is the overlap in
  // percent, and the empty list holds the row elevations, which only the sphere view needs.
  const PanoramaCoveragePainter arc{5, 180, 30, false, QStringLiteral("5 × 36°"), {}};
  const QImage arcImage = draw(300, 104, [&](QPainter& p, QSizeF s) { arc.paint(p, s, colours()); });
  save(arcImage, QStringLiteral("coverage_arc"));
  // The fan is centred on (150, 90) with a radius of 0.74 × 104 ≈ 77 px, so a point 40 px straight
  // up is well inside it.
  EXPECT_GT(qAlpha(arcImage.pixel(150, 90 - 40)), 0) << "inside the fan";
  EXPECT_TRUE(near(arcImage.pixelColor(150, 90), colours().text)) << "the centre dot";

  const PanoramaCoveragePainter sphere{12, 360, 25, true, QStringLiteral("3 rows"), {-30, 0, 30}};
  const QImage sphereImage = draw(300, 132, [&](QPainter& p, QSizeF s) { sphere.paint(p, s, colours()); });
  save(sphereImage, QStringLiteral("coverage_sphere"));
  const double r = 0.4 * 132;
  // The zenith lies one radius above the middle: 66 − 52.8 = 13.2, which the cast turns into row
  // 13.
  EXPECT_TRUE(near(sphereImage.pixelColor(150, static_cast<int>(66 - r)), colours().statusGood)) << "zenith dot";
  EXPECT_TRUE(near(sphereImage.pixelColor(150, 66), colours().text)) << "centre dot";

  PanoramaCoveragePainter captionOnly = sphere;
  captionOnly.caption = QStringLiteral("other");
  EXPECT_FALSE(captionOnly.shouldRepaint(sphere));
  PanoramaCoveragePainter otherRows = sphere;
  otherRows.rowElevations = {-20, 0, 30};
  EXPECT_TRUE(otherRows.shouldRepaint(sphere)) << "the first elevation differs";
  otherRows.rowElevations = {-30, 10, 40};
  EXPECT_FALSE(otherRows.shouldRepaint(sphere)) << "same length and first element";
  otherRows.rowElevations = {-30};
  EXPECT_TRUE(otherRows.shouldRepaint(sphere));
}

TEST(ShotSegmentsPainter, SegmentsGapsAndTheOneBar) {
  const QColor segment(0, 200, 120);
  const QColor track(60, 60, 60);
  // Draws a 200 px strip for a given count, so that only the number of shots varies between the
  // pictures.
  const auto strip = [&](int count) {
    const ShotSegmentsPainter painter{count, segment, track};
    return draw(200, 10, [&](QPainter& p, QSizeF s) { painter.paint(p, s); });
  };
  const QImage four = strip(4);
  save(four, QStringLiteral("shot_segments"));
  // Four shots make cells of 50 px, each holding a 44 px segment with 3 px free on either side.
  // The first segment covers 3 to 47, so x 25 is its middle and x 50 falls in the 6 px gap before
  // the second.
  EXPECT_EQ(four.pixelColor(25, 5), segment);
  EXPECT_EQ(four.pixelColor(50, 5), track) << "the gap between two cells";
  EXPECT_EQ(strip(1).pixelColor(100, 5), segment);
  // Above 40 shots the cells merge into one bar, so a pixel can be sampled without working out
  // where the gaps would be.
  EXPECT_EQ(strip(41).pixelColor(50, 5), segment) << "one continuous bar";
  EXPECT_EQ(strip(0).pixelColor(100, 5), track) << "only the track";
  const ShotSegmentsPainter a{4, segment, track};
  EXPECT_FALSE((ShotSegmentsPainter{4, segment, track}).shouldRepaint(a));
  EXPECT_TRUE((ShotSegmentsPainter{5, segment, track}).shouldRepaint(a));
  EXPECT_TRUE((ShotSegmentsPainter{4, track, track}).shouldRepaint(a));
}

TEST(TrackingOverlayPainter, CentringAndHoldingLooks) {
  // The 800 × 600 frame is drawn at half size, which puts the star at (300, 150). No target is
  // given, so the frame centre (200, 150) serves as the target, and the arrow runs along row 150
  // between the two.
  auto data = std::make_shared<equipment::TrackingOverlayData>(
      equipment::TrackingOverlayData{.frameWidth = 800, .frameHeight = 600, .starX = 600, .starY = 300, .starRadius = 12});
  const TrackingOverlayPainter centring{data};
  const QImage image = draw(400, 300, [&](QPainter& p, QSizeF s) { centring.paint(p, s, colours()); });
  save(image, QStringLiteral("tracking_overlay_centring"));
  // Ten pixels right of the target is still on the crosshair, since the arrow's tip stops 16 px
  // short of the target.
  EXPECT_TRUE(near(image.pixelColor(200 + 10, 150), colours().accent)) << "the target crosshair";
  EXPECT_EQ(image.pixelColor(255, 150).red(), 255) << "the white guide arrow";
  // The data is copied before the flag is set. Changing the shared object instead would also alter
  // what the first painter holds, and the two could no longer be told apart.
  auto held = std::make_shared<equipment::TrackingOverlayData>(*data);
  held->holding = true;
  const TrackingOverlayPainter holding{held};
  const QImage still = draw(400, 300, [&](QPainter& p, QSizeF s) { holding.paint(p, s, colours()); });
  save(still, QStringLiteral("tracking_overlay_holding"));
  EXPECT_EQ(qAlpha(still.pixel(255, 150)), 0) << "no arrow once holding";
  EXPECT_TRUE(holding.shouldRepaint(centring));
  EXPECT_FALSE(TrackingOverlayPainter{data}.shouldRepaint(centring)) << "the same data object";
  const TrackingOverlayPainter empty{std::make_shared<equipment::TrackingOverlayData>()};
  const QImage none = draw(40, 30, [&](QPainter& p, QSizeF s) { empty.paint(p, s, colours()); });
  EXPECT_EQ(qAlpha(none.pixel(20, 15)), 0) << "no frame: nothing";
}

TEST(CalculatorCards, HeightsFollowTheView) {
  AngleOfViewCard angle(46.8, QStringLiteral("46.8°"));
  EXPECT_EQ(angle.height(), 104);
  PanoramaCoverageCard coverage({5, 180, 30, false, QStringLiteral("5 × 36°"), {}});
  EXPECT_EQ(coverage.height(), 104);
  // Switching from the arc to the sphere view must change the card's height as well as its
  // picture, without a new card being made.
  coverage.setPicture({12, 360, 25, true, QStringLiteral("3 rows"), {-30, 0, 30}});
  EXPECT_EQ(coverage.height(), 132);
  coverage.resize(320, 132);
  save(coverage.grab().toImage(), QStringLiteral("coverage_card"));
}

}  // namespace
}  // namespace orvane::planning
