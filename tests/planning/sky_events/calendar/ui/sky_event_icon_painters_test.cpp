/*
 * Checks the icon painters by recording what they draw and not by comparing pictures. A paint
 * device with its own engine notes each ellipse, line, path and rectangle with the pen, brush and
 * clip in force, and record() runs a painter on it and returns the list in drawing order. The
 * tests compare that list with positions and widths worked out from the icon's side. Pixels are
 * used only for the lit side of the quarters, and one test writes all the icons to a sheet.
 */
#include "planning/sky_events/calendar/ui/sky_event_icon_painters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "common/widgets/view_test_support.h"

namespace orvane::planning {
namespace {

// What a painter asked to draw: each shape with the pen and brush in force.
struct DrawnShape {
  enum Kind { ellipse, line, path, rect } kind;
  QRectF bounds;   // ellipse, path, rect; line: from top-left to bottom-right corner
  QLineF segment;  // line
  double penWidth;
  bool pen;        // a visible pen
  QColor penColour;
  QColor brushColour;  // invalid: no brush
  bool clipped;
};

// Keeps the latest pen, brush and clip as QPainter reports them and copies them into each shape at
// the moment it is drawn.
class RecordingEngine : public QPaintEngine {
 public:
  // Claims every feature, so that QPainter hands over the shapes as they are and does not replace
  // them with simpler ones.
  RecordingEngine() : QPaintEngine(AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }
  void updateState(const QPaintEngineState& state) override {
    // Only the parts marked as dirty are read; the rest keep their values from earlier updates.
    if (state.state() & DirtyPen) pen_ = state.pen();
    if (state.state() & DirtyBrush) brush_ = state.brush();
    // Setting a clip can arrive under more than one flag, so each of them refreshes whether
    // clipping is on.
    if (state.state() & (DirtyClipEnabled | DirtyClipRegion | DirtyClipPath)) clipped_ = state.isClipEnabled();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawEllipse(const QRectF& r) override { add(DrawnShape::ellipse, r); }
  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      // A line has no bounds, only its segment, so that its direction and end points stay exact.
      DrawnShape s = make(DrawnShape::line, {});
      s.segment = lines[i];
      shapes.push_back(s);
    }
  }
  void drawPath(const QPainterPath& p) override { add(DrawnShape::path, p.boundingRect()); }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) add(DrawnShape::rect, rects[i]);
  }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

  std::vector<DrawnShape> shapes;

 private:
  DrawnShape make(DrawnShape::Kind kind, QRectF bounds) const {
    return {kind,
            bounds,
            {},
            pen_.widthF(),
            pen_.style() != Qt::NoPen,
            pen_.color(),
            brush_.style() == Qt::NoBrush ? QColor() : brush_.color(),
            clipped_};
  }
  void add(DrawnShape::Kind kind, QRectF bounds) { shapes.push_back(make(kind, bounds)); }
  QPen pen_;
  QBrush brush_;
  bool clipped_ = false;
};

// A square device that rasterises nothing; its side is the only size it reports.
class RecordingDevice : public QPaintDevice {
 public:
  explicit RecordingDevice(int side) : side_(side) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<DrawnShape>& shapes() { return engine_.shapes; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight: return side_;
      // 96 dots per inch and a pixel ratio of 1 keep one unit equal to one pixel, so the recorded
      // numbers can be checked against the side.
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      // Qt divides this value by the same scale, so it must be given multiplied or the ratio would
      // come out near zero.
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 1;
    }
  }

 private:
  int side_;
  // Mutable because paintEngine() is const but has to return a pointer through which the painter
  // can draw.
  mutable RecordingEngine engine_;
};

template <typename Painter>
std::vector<DrawnShape> record(const Painter& painter, int side) {
  RecordingDevice device(side);
  {
    QPainter p(&device);
    painter.paint(p, QSizeF(side, side));
  }
  return device.shapes();
}

const QColor kMoon(0xDD, 0xDD, 0xDD), kSun(0xFF, 0xC0, 0x00), kBody(0x40, 0x80, 0xFF);
const QColor kMoonIcon(0xB9, 0xC4, 0xD0);

TEST(SkyEventIconPaintersTest, SunAngleLinesSunRaysAndDiscs) {
  // With a side of 20 the numbers below are fractions of it: the lines meet at 0.5 and 0.79, and
  // the Sun stands at 0.18 and 0.22.
  const auto shapes = record(SunAngleIconPainter{kMoon, kSun, kBody}, 20);
  // Two body lines, the Sun's ring, eight rays, then the two discs.
  ASSERT_EQ(shapes.size(), 13u);
  for (int i : {0, 1}) {
    EXPECT_EQ(shapes[i].kind, DrawnShape::line);
    EXPECT_NEAR(shapes[i].penWidth, 1.1, 1e-9);
    // A colour keeps its alpha as a rounded integer, so this tolerance is wider than those for
    // lengths.
    EXPECT_NEAR(shapes[i].penColour.alphaF(), 0.72, 0.01);
    EXPECT_EQ(shapes[i].segment.p1(), QPointF(10, 15.8));
  }
  EXPECT_EQ(shapes[0].segment.p2(), QPointF(3.6, 4.4));
  EXPECT_EQ(shapes[1].segment.p2(), QPointF(16.4, 5.0));
  EXPECT_EQ(shapes[2].kind, DrawnShape::ellipse);
  EXPECT_NEAR(shapes[2].penWidth, 1.4, 1e-9);
  EXPECT_NEAR(shapes[2].bounds.width(), 2 * 0.12 * 20, 1e-9);
  EXPECT_EQ(shapes[2].bounds.center(), QPointF(3.6, 4.4));
  for (int k = 0; k < 8; ++k) {
    const DrawnShape& ray = shapes[3 + k];
    EXPECT_EQ(ray.kind, DrawnShape::line);
    // The rays run from 3.2 to 4.2 from the Sun's centre. The ring has a radius of 2.4 and half a
    // pen of 0.7, so it ends at 3.1 and does not touch them.
    EXPECT_NEAR(QLineF(QPointF(3.6, 4.4), ray.segment.p1()).length(), 0.16 * 20, 1e-9) << k;
    EXPECT_NEAR(QLineF(QPointF(3.6, 4.4), ray.segment.p2()).length(), 0.21 * 20, 1e-9) << k;
  }
  // The discs come last so that they cover the ends of the lines; this one lies where the two
  // lines meet.
  EXPECT_EQ(shapes[11].brushColour, kMoon);
  EXPECT_NEAR(shapes[11].bounds.width(), 2 * 0.105 * 20, 1e-9);
  EXPECT_EQ(shapes[11].bounds.center(), QPointF(10, 15.8));
  EXPECT_EQ(shapes[12].brushColour, kBody);
  EXPECT_NEAR(shapes[12].bounds.width(), 2 * 0.09 * 20, 1e-9);
}

TEST(SkyEventIconPaintersTest, MoonShapesRingFillAndHalves) {
  const struct {
    MoonIconShape shape;
    int shapeCount;
    bool ring;
    bool fill;
    bool clipped;
  } cases[] = {
      {MoonIconShape::newMoon, 1, true, false, false},    {MoonIconShape::fullMoon, 2, true, true, false},
      {MoonIconShape::firstQuarter, 2, true, true, true}, {MoonIconShape::lastQuarter, 2, true, true, true},
      {MoonIconShape::horn, 1, false, true, false},
  };
  for (const auto& c : cases) {
    const auto shapes = record(MoonShapeIconPainter{c.shape}, 20);
    ASSERT_EQ(static_cast<int>(shapes.size()), c.shapeCount) << static_cast<int>(c.shape);
    // A ring is an ellipse with a visible pen and no brush; the horn's first shape is filled, so
    // it does not count as one.
    const bool hasRing = shapes[0].kind == DrawnShape::ellipse && shapes[0].pen && !shapes[0].brushColour.isValid();
    EXPECT_EQ(hasRing, c.ring) << static_cast<int>(c.shape);
    if (hasRing) {
      EXPECT_NEAR(shapes[0].penWidth, 1.8, 1e-9);
      EXPECT_EQ(shapes[0].penColour, kMoonIcon);
      // The radius is 0.38 of the side, which is 7.6 of 20, around the centre at 10.
      EXPECT_EQ(shapes[0].bounds, QRectF(10 - 7.6, 10 - 7.6, 15.2, 15.2));
    }
    // The new moon's last shape is its ring, whose pen makes this false.
    EXPECT_EQ(shapes.back().brushColour.isValid() && !shapes.back().pen, c.fill) << static_cast<int>(c.shape);
    EXPECT_EQ(shapes.back().clipped, c.clipped) << static_cast<int>(c.shape);
  }
  // The horn is the disc less the disc moved up by 0.17 H: as wide as the
  // disc, from where the two circles cross (0.085 H above the centre) to the bottom.
  const auto horn = record(MoonShapeIconPainter{MoonIconShape::horn}, 20);
  // The disc ends at 10 + 7.6 = 17.6, and the circles cross at 10 - 0.085 × 20 = 8.3. The widest
  // row, at 10, lies below the crossing, so the full width of 15.2 remains.
  EXPECT_NEAR(horn[0].bounds.bottom(), 17.6, 0.01);
  EXPECT_NEAR(horn[0].bounds.top(), 8.3, 0.01);
  EXPECT_NEAR(horn[0].bounds.width(), 15.2, 0.01);
}

TEST(SkyEventIconPaintersTest, QuartersLightTheirHalfInPixels) {
  // The recorded shapes only tell that a clip is on, not which half it leaves, so this draws real
  // pixels. Columns 12 and 28 lie 8 to either side of the centre at 20, well inside the ring's
  // radius of 15.2, so the outline cannot be mistaken for the lit half.
  const auto litAt = [](MoonIconShape shape, int x) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      MoonShapeIconPainter{shape}.paint(p, QSizeF(40, 40));
    }
    return qAlpha(image.pixel(x, 20)) > 200;
  };
  EXPECT_TRUE(litAt(MoonIconShape::firstQuarter, 28));
  EXPECT_FALSE(litAt(MoonIconShape::firstQuarter, 12));
  EXPECT_TRUE(litAt(MoonIconShape::lastQuarter, 12));
  EXPECT_FALSE(litAt(MoonIconShape::lastQuarter, 28));
}

TEST(SkyEventIconPaintersTest, DotArcDotsFollowTheArcAndTheCrescentIsOptional) {
  for (const bool low : {false, true}) {
    const auto shapes = record(DotArcIconPainter{low, true, kBody, kMoon}, 20);
    ASSERT_EQ(shapes.size(), 10u);
    // The middle dot, k = 4, sits at x = 10 and at y = 12.6 - 7.6 = 5.0 for the high arc, or 12.6
    // - 6.2 = 6.4 for the low one.
    const double amplitude = low ? 0.31 : 0.38;
    for (int k = 0; k <= 8; ++k) {
      const QPointF centre = shapes[k].bounds.center();
      EXPECT_NEAR(centre.x(), (0.08 + 0.84 * k / 8) * 20, 1e-9) << k;
      EXPECT_NEAR(centre.y(), 0.63 * 20 - std::sin(std::numbers::pi * k / 8) * amplitude * 20, 1e-9) << k;
      EXPECT_NEAR(shapes[k].bounds.width(), 2 * 0.055 * 20, 1e-9);
      EXPECT_EQ(shapes[k].brushColour, kBody);
    }
    // The crescent comes after the nine dots and is drawn as a path in the Moon's colour.
    EXPECT_EQ(shapes[9].kind, DrawnShape::path);
    EXPECT_EQ(shapes[9].brushColour, kMoon);
  }
  EXPECT_EQ(record(DotArcIconPainter{false, false, kBody, kMoon}, 20).size(), 9u);
}

TEST(SkyEventIconPaintersTest, SmallIconsKeepTheirMinimumWidths) {
  // At half the size the lines would scale from 1.1 to 0.55 and the ring from 1.4 to 0.7, so both
  // stop at 1.0. The dots would be 1.1 wide and stop at 1.5.
  const auto angle = record(SunAngleIconPainter{kMoon, kSun, kBody}, 10);
  EXPECT_DOUBLE_EQ(angle[0].penWidth, 1.0);
  EXPECT_DOUBLE_EQ(angle[2].penWidth, 1.0);
  EXPECT_DOUBLE_EQ(record(MoonShapeIconPainter{MoonIconShape::newMoon}, 10)[0].penWidth, 1.0);
  EXPECT_DOUBLE_EQ(record(DotArcIconPainter{false, false, kBody, kMoon}, 10)[0].bounds.width(), 1.5);
  // 0.055 S reaches 1 px of gap only from S = 18.2.
  const auto squares = record(FourSquaresIconPainter{0, kSun}, 10);
  EXPECT_DOUBLE_EQ(squares[1].bounds.left() - squares[0].bounds.right(), 1.0);
}

TEST(SkyEventIconPaintersTest, FourSquaresFillByClampedLevel) {
  const QColor empty(0xE8, 0xE8, 0xE8);
  const struct {
    int level;
    int filled;
  } cases[] = {{-1, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {7, 4}};
  for (const auto& c : cases) {
    const auto shapes = record(FourSquaresIconPainter{c.level, kSun}, 40);
    ASSERT_EQ(shapes.size(), 4u);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(shapes[j].brushColour, j < c.filled ? kSun : empty) << c.level << " " << j;
  }
  // Block 31.2 centred in 40, gap 2.2, squares 14.5; square 3 at the lower right.
  const auto shapes = record(FourSquaresIconPainter{3, kSun}, 40);
  // The margin is (40 - 31.2) / 2 = 4.4, and each square is (31.2 - 2.2) / 2 = 14.5.
  EXPECT_NEAR(shapes[0].bounds.left(), 4.4, 1e-9);
  EXPECT_NEAR(shapes[0].bounds.width(), 14.5, 1e-9);
  EXPECT_NEAR(shapes[3].bounds.left(), 4.4 + 14.5 + 2.2, 1e-9);
  EXPECT_NEAR(shapes[3].bounds.top(), 4.4 + 14.5 + 2.2, 1e-9);
}

TEST(SkyEventIconPaintersTest, Snapshot) {
  // Six columns and two rows of 48 pixel icons, with 8 pixels between them and around the edge.
  QImage sheet(6 * 56 + 8, 2 * 56 + 8, QImage::Format_ARGB32);
  sheet.fill(QColor(0x1B, 0x1F, 0x26));
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  const std::vector<std::function<void(QPainter&, QSizeF)>> icons = {
      [](QPainter& q, QSizeF s) { SunAngleIconPainter{kMoon, kSun, kBody}.paint(q, s); },
      [](QPainter& q, QSizeF s) { MoonShapeIconPainter{MoonIconShape::newMoon}.paint(q, s); },
      [](QPainter& q, QSizeF s) { MoonShapeIconPainter{MoonIconShape::firstQuarter}.paint(q, s); },
      [](QPainter& q, QSizeF s) { MoonShapeIconPainter{MoonIconShape::fullMoon}.paint(q, s); },
      [](QPainter& q, QSizeF s) { MoonShapeIconPainter{MoonIconShape::lastQuarter}.paint(q, s); },
      [](QPainter& q, QSizeF s) { MoonShapeIconPainter{MoonIconShape::horn}.paint(q, s); },
      [](QPainter& q, QSizeF s) { DotArcIconPainter{false, true, QColor(0xC8, 0xB8, 0xFF), kMoon}.paint(q, s); },
      [](QPainter& q, QSizeF s) { DotArcIconPainter{true, false, QColor(0x8E, 0x7C, 0xFF), kMoon}.paint(q, s); },
      [](QPainter& q, QSizeF s) { FourSquaresIconPainter{0, kSun}.paint(q, s); },
      [](QPainter& q, QSizeF s) { FourSquaresIconPainter{1, kSun}.paint(q, s); },
      [](QPainter& q, QSizeF s) { FourSquaresIconPainter{2, kSun}.paint(q, s); },
      [](QPainter& q, QSizeF s) { FourSquaresIconPainter{3, kSun}.paint(q, s); },
  };
  for (std::size_t i = 0; i < icons.size(); ++i) {
    // Saving and restoring keeps the offsets from adding up and stops a clip set by one icon from
    // cutting the next.
    p.save();
    // The seventh icon, i = 6, starts the second row at x = 8 and y = 64.
    p.translate(8 + 56.0 * (i % 6), 8 + 56.0 * (i / 6));
    icons[i](p, QSizeF(48, 48));
    p.restore();
  }
  // The painter is still in scope here, so it is ended by hand to finish the drawing before the
  // image is saved.
  p.end();
  EXPECT_TRUE(sheet.save(common::testing::snapshotDir() + "/sky_event_icon_painters.png"));
}

}  // namespace
}  // namespace orvane::planning
