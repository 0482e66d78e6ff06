/*
 * Checks the painters that make up the shoot timeline: the shade outside a time window, a row of
 * interval pills, the daylight track and the segment routine tested directly. Positions are
 * fractions of the row width, and because the test row is 1000 px wide a fraction times 1000 is
 * the pixel column, which makes edges and gaps easy to work out. The painters draw on black
 * through paintBar, and the tests then probe single pixels or search for the columns that hold a
 * colour. The shouldRepaint tests compare painters without drawing, and the last test stacks the
 * painters into one picture for viewing.
 */
#include "planning/exposure/painters/shoot_timeline_bars.h"

#include <gtest/gtest.h>

#include "planning/exposure/painters/painter_canvas.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using testing::blended;
using testing::paintCanvas;
using testing::paletteColour;
using testing::pixelNear;
using testing::testPalette;

// A 1000 × 40 row: bar 20 high from y = 10, corner radius 10.
constexpr QSizeF kRow(1000, 40);
const QColor kGround = Qt::black;

// The canvas has the size of the box, so whatever a painter draws beyond its box is cut off here
// and cannot be seen.
template <typename Painter>
QImage paintBar(const Painter& painter, QSizeF size = kRow) {
  return paintCanvas(int(size.width()), int(size.height()),
                     [&](QPainter& p) { painter.paint(p, size, testPalette()); });
}

// The leftmost and rightmost columns of rows [top, bottom) holding `colour`.
std::pair<int, int> columnsWith(const QImage& image, QColor colour, int top, int bottom, int tolerance = 60) {
  // Both stay -1 when no column matches, which the tests use to show that a marker or label is
  // absent.
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = top; y < bottom; ++y) {
      if (!pixelNear(image, x, y, colour, tolerance)) continue;
      if (first < 0) first = x;
      last = x;
      // One matching pixel settles the column; the rows below it need no look.
      break;
    }
  }
  return {first, last};
}

TEST(TimelineBars, BarGeometry) {
  // The bar takes rows 10 to 29. The probes below rely on this: row 20 is its middle, rows 10 and
  // 11 touch its rounded corners and row 5 is above it.
  EXPECT_DOUBLE_EQ(timelineBarHeight(kRow), 20);
  EXPECT_DOUBLE_EQ(timelineBarTop(kRow), 10);
}

TEST(TimelineWindowShadePainter, ShadesOutsideTheWindow) {
  // The painted shade is translucent, so the expected colour is worked out over the black ground.
  const QColor shade = blended(paletteColour(testPalette().statusBad), 0.18);
  const struct {
    std::optional<double> start, end;
    bool left, middle, right;  // shaded at x = 50, 500 (just left of the half), 950
    const char* what;
  } cases[] = {
      {0.2, 0.6, true, false, true, "a window inside the span"},
      {-0.2, 0.5, false, false, true, "a window from before the span: only the right half"},
      {0.3, 1.4, true, false, false, "a window past the span: only the left 30 %"},
      {0.4, 0.4, true, true, true, "start equal to end: the whole box"},
      {0.6, 0.4, true, true, true, "start after end: the whole box"},
      {std::nullopt, 0.5, true, true, true, "no start"},
      {0.5, std::nullopt, true, true, true, "no end"},
  };
  for (const auto& c : cases) {
    TimelineWindowShadePainter painter;
    painter.windowStart = c.start;
    painter.windowEnd = c.end;
    const QImage image = paintBar(painter);
    // The probes are at x = 50, 400 and 950, in rows 2, 38 and 20. Two of them lie outside the
    // bar, which shows that the shade fills the height of the row. For the window 0.2 to 0.6 the
    // clear part is x 200..600, so only the middle probe is unshaded.
    EXPECT_EQ(pixelNear(image, 50, 2, shade, 2), c.left) << c.what;
    EXPECT_EQ(pixelNear(image, 400, 38, shade, 2), c.middle) << c.what;
    EXPECT_EQ(pixelNear(image, 950, 20, shade, 2), c.right) << c.what;
  }
  // Exact edges: 30 % of 1000.
  TimelineWindowShadePainter painter;
  painter.windowStart = 0.3;
  painter.windowEnd = 1.4;
  const QImage image = paintBar(painter);
  // Column 299 is the last one shaded and 300 is pure ground, so the edge falls exactly between
  // pixels with no soft column.
  EXPECT_TRUE(pixelNear(image, 299, 20, shade, 2));
  EXPECT_TRUE(pixelNear(image, 300, 20, kGround, 0));
}

TEST(TimelineWindowShadePainter, RepaintsForAnotherWindow) {
  TimelineWindowShadePainter a, b;
  EXPECT_FALSE(a.shouldRepaint(b));
  b.windowEnd = 0.5;
  EXPECT_TRUE(b.shouldRepaint(a));
}

// Builds a row painter without marker or labels; tests add those to the result.
TimelineRowPainter row(std::vector<TimelineRowPainter::Interval> intervals, std::vector<QColor> colours = {}) {
  TimelineRowPainter painter;
  painter.intervals = std::make_shared<const std::vector<TimelineRowPainter::Interval>>(std::move(intervals));
  // With no colours given the pointer keeps its default instead of pointing to an empty list.
  if (!colours.empty()) painter.intervalColors = std::make_shared<const std::vector<QColor>>(std::move(colours));
  painter.baseColor = QColor(0x20, 0x80, 0xFF);
  painter.labelColor = Qt::white;
  return painter;
}

TEST(TimelineRowPainter, IntervalsInTheBaseColour) {
  // On 1000 px the middle interval is 0.5004 - 0.5 = 0.0004, or 0.4 px wide, below the 0.5 px
  // needed to be drawn.
  TimelineRowPainter painter = row({{0.1, 0.2}, {0.5, 0.5004}, {0.6, 0.9}});
  const QImage image = paintBar(painter);
  EXPECT_TRUE(pixelNear(image, 150, 20, painter.baseColor, 2));
  EXPECT_TRUE(pixelNear(image, 750, 20, painter.baseColor, 2));
  // The first pill starts at (100, 10) with a corner radius of 10, so this pixel lies outside its
  // curve.
  EXPECT_FALSE(pixelNear(image, 101, 11, painter.baseColor, 40)) << "rounded ends";
  const QColor track = blended(paletteColour(testPalette().dimText), 0.18);
  EXPECT_TRUE(pixelNear(image, 500, 20, track, 2)) << "an interval 0.4 px wide is skipped";
  EXPECT_TRUE(pixelNear(image, 300, 20, track, 2)) << "the track between intervals";
  EXPECT_TRUE(pixelNear(image, 300, 5, kGround, 0)) << "nothing above the bar";
}

TEST(TimelineRowPainter, TouchingColouredIntervalsFormOnePill) {
  const QColor red(0xFF, 0, 0), green(0, 0xFF, 0);
  // Touching (and 0.0001 apart): one pill, square inside, colour flowing red to green.
  for (const double gap : {0.0, 0.0001}) {
    // The gap of 0.0001 is 0.1 px on this row, too narrow to be seen as a break.
    const QImage image = paintBar(row({{0.2, 0.5}, {0.5 + gap, 0.8}}, {red, green}));
    // In a joined run the first interval fades into the colour of the next, so at its right end it
    // is already green. Row 10 is the top row of the bar, where a rounded end would leave no fill.
    EXPECT_TRUE(pixelNear(image, 499, 10, green, 20)) << gap << ": no rounding at the joint, red flowing into green";
    EXPECT_TRUE(pixelNear(image, 201, 20, red, 20)) << gap;
    EXPECT_FALSE(pixelNear(image, 200, 10, red, 60)) << gap << ": rounded outer end";
    // Nothing follows the last interval, so it has no colour to fade into and stays solid.
    EXPECT_TRUE(pixelNear(image, 798, 20, green, 20)) << gap << ": the last interval keeps its colour";
  }
  // 0.001 apart: two pills, each rounded at the joint.
  const QImage apart = paintBar(row({{0.2, 0.5}, {0.501, 0.8}}, {red, green}));
  // Neither colour reaches this corner, so the first pill is rounded here.
  EXPECT_FALSE(pixelNear(apart, 499, 10, green, 60));
  EXPECT_FALSE(pixelNear(apart, 499, 10, red, 60));
  EXPECT_TRUE(pixelNear(apart, 480, 20, red, 20)) << "the first pill keeps its own colour";
  // An interval under 0.5 px is skipped with colours too.
  const QImage thin = paintBar(row({{0.3, 0.3004}}, {red}));
  EXPECT_FALSE(pixelNear(thin, 300, 20, red, 100));
}

// Segments painted straight into a 1000 × 40 canvas, band from y = 10, 20 high, radius 10.
QImage segments(std::vector<RangeSegment> list, std::vector<QColor> colours, QColor fallback = QColor(0x20, 0x80, 0xFF)) {
  // Calls the routine without a row painter around it, so there is no track and pixels outside the
  // segments stay pure black. That is why the checks can compare with kGround.
  return paintCanvas(1000, 40, [&](QPainter& p) { paintRangeSegments(p, kRow, fallback, colours, list, 10, 10, 20); });
}

TEST(RangeSegments, EmptySegmentsDrawNothingAndRunsJoinUpToATenThousandth) {
  const QColor red(0xFF, 0, 0), blue(0, 0, 0xFF);
  EXPECT_TRUE(pixelNear(segments({{0.4, 0.4}}, {}), 400, 20, kGround, 0));
  EXPECT_TRUE(pixelNear(segments({{0.4, 0.4}}, {red}), 400, 20, kGround, 0));
  // On both sides of the 0.0001 limit: joined (square joint) or two pills (rounded joint, a gap between).
  struct Case {
    double secondStart;
    bool joined;
  };
  // The gaps after 0.3 are 0.00005, 0.0001, 0.00012 and 0.01. The first two join and the others do
  // not, so the limit itself still counts as touching.
  for (const Case c : {Case{0.30005, true}, Case{0.3001, true}, Case{0.30012, false}, Case{0.31, false}}) {
    const QImage image = segments({{0.1, 0.3}, {c.secondStart, 0.5}}, {red, blue});
    // Black at the joint's top means rounded ends, so the comparison is negated to mean "joined".
    EXPECT_EQ(!pixelNear(image, 300, 11, kGround, 40), c.joined) << c.secondStart << ": the joint's top corner";
    EXPECT_FALSE(pixelNear(image, 100, 10, red, 60)) << c.secondStart << ": rounded outer start";
    EXPECT_FALSE(pixelNear(image, 500, 10, blue, 60)) << c.secondStart << ": rounded outer end";
  }
  // Red then blue, adjacent: the first blends from red into blue, the second is solid blue.
  const QImage blend = segments({{0.1, 0.3}, {0.3, 0.5}}, {red, blue});
  EXPECT_TRUE(pixelNear(blend, 110, 20, red, 30));
  // The fade runs over the whole first segment, x 100..300. Column 200 is half way, which gives
  // equal parts of red and blue.
  EXPECT_TRUE(pixelNear(blend, 200, 20, QColor(0x80, 0, 0x7F), 12));
  EXPECT_TRUE(pixelNear(blend, 295, 20, blue, 30));
  EXPECT_TRUE(pixelNear(blend, 400, 20, blue, 2));
  // Without colours, the same pair are two separate pills in the default colour.
  const QImage plain = segments({{0.1, 0.3}, {0.3, 0.5}}, {});
  // Joining depends on colours being given: without them even segments that touch exactly are
  // drawn as pills of their own.
  EXPECT_TRUE(pixelNear(plain, 200, 20, QColor(0x20, 0x80, 0xFF), 2));
  EXPECT_TRUE(pixelNear(plain, 300, 10, kGround, 40)) << "each pill rounded at the joint";
}

TEST(TimelineRowPainter, AMarkerAtTheEndIsCentredOnTheRightEdge) {
  TimelineRowPainter painter = row({});
  painter.now = 1.0;
  const QColor accent = paletteColour(testPalette().accent);
  const auto [first, last] = columnsWith(paintBar(painter), accent, 10, 30, 60);
  // The marker is centred at x = 1000, so its right half falls off the canvas and at most the last
  // three columns show it.
  EXPECT_GE(first, 997);
  EXPECT_EQ(last, 999);
}

TEST(TimelineRowPainter, ShortColourListFallsBackToTheBaseColour) {
  const QColor red(0xFF, 0, 0);
  // One colour for three intervals: the first uses it, and the two without an entry take the base
  // colour instead of reading past the list.
  TimelineRowPainter painter = row({{0.1, 0.2}, {0.4, 0.5}, {0.7, 0.8}}, {red});
  const QImage image = paintBar(painter);
  EXPECT_TRUE(pixelNear(image, 150, 20, red, 4));
  EXPECT_TRUE(pixelNear(image, 450, 20, painter.baseColor, 4));
  EXPECT_TRUE(pixelNear(image, 750, 20, painter.baseColor, 4));
}

TEST(TimelineRowPainter, NowMarkerAndEdgeLabels) {
  TimelineRowPainter painter = row({});
  const QColor accent = paletteColour(testPalette().accent);
  EXPECT_EQ(columnsWith(paintBar(painter), accent, 10, 30, 30).first, -1) << "no now, no marker";
  painter.now = 0.25;
  EXPECT_TRUE(pixelNear(paintBar(painter), 250, 20, accent, 30));

  painter.now.reset();
  painter.startLabel = QStringLiteral("18:40");
  painter.startLabelAt = 0.5;
  painter.endLabel = QStringLiteral("19:10");
  painter.endLabelAt = 0.7;
  painter.labelSize = 14;
  // Cutting the image at x = 600 separates the labels, since both are white. The start label is
  // set at x = 500 and ends near 496.
  auto [first, last] = columnsWith(paintBar(painter).copy(0, 0, 600, 40), Qt::white, 0, 40, 100);
  EXPECT_GT(first, 440);
  EXPECT_LE(last, 497) << "the start label ends 4 before its fraction";
  std::tie(first, last) = columnsWith(paintBar(painter).copy(600, 0, 400, 40), Qt::white, 0, 40, 100);
  // Columns in the cut-out count from 0, so 600 is added back. The end label is set at x = 700 and
  // begins near 704.
  EXPECT_GE(first + 600, 703) << "the end label begins 4 after its fraction";

  // Near the ends the labels are kept inside the box.
  painter.startLabelAt = 0.01;
  painter.endLabelAt = 0.995;
  const QImage edges = paintBar(painter);
  // A missing label would give -1, so this also shows that white text was found.
  EXPECT_GE(columnsWith(edges, Qt::white, 0, 40, 100).first, 0);
  EXPECT_LE(columnsWith(edges, Qt::white, 0, 40, 100).second, 999);
  EXPECT_LT(columnsWith(edges.copy(0, 0, 100, 40), Qt::white, 0, 40, 100).first, 4) << "not left of 0";
  EXPECT_GT(columnsWith(edges.copy(900, 0, 100, 40), Qt::white, 0, 40, 100).second + 900, 990)
      << "moved left to end inside the box";

  // A label without its fraction is not drawn.
  painter.startLabelAt.reset();
  // The two labels lose different halves: the start label keeps its text without a place, the end
  // label keeps its place without text. Neither is drawn.
  painter.endLabel.reset();
  EXPECT_EQ(columnsWith(paintBar(painter), Qt::white, 0, 40, 100).first, -1);
}

TEST(TimelineRowPainter, RepaintsForOtherListObjects) {
  const TimelineRowPainter base = row({{0.1, 0.2}}, {Qt::red});
  // Copying the painter copies the shared pointers, so both hold the same list objects and compare
  // as unchanged.
  TimelineRowPainter same = base;
  EXPECT_FALSE(same.shouldRepaint(base));
  TimelineRowPainter equalCopy = base;
  // The contents are equal but the list is a new object, and that is enough to repaint. Comparing
  // pointers avoids walking the lists; in return, callers should keep the same list object while
  // the intervals stay the same.
  equalCopy.intervals = std::make_shared<const std::vector<TimelineRowPainter::Interval>>(*base.intervals);
  EXPECT_TRUE(equalCopy.shouldRepaint(base)) << "lists are compared by identity";
  TimelineRowPainter colours = base;
  colours.intervalColors = std::make_shared<const std::vector<QColor>>(*base.intervalColors);
  EXPECT_TRUE(colours.shouldRepaint(base));
  TimelineRowPainter label = base;
  // The fraction counts as a change even though no end label text is set.
  label.endLabelAt = 0.4;
  EXPECT_TRUE(label.shouldRepaint(base));
}

TEST(DaylightTrackPainter, SkyBarNowMarkerAndWindowTimes) {
  DaylightTrackPainter painter;
  // An evening at 48° N: day at the start, night at the end.
  painter.spanStart = base::DateTime::utc(2026, 6, 1, 17);
  painter.spanEnd = base::DateTime::utc(2026, 6, 1, 23);
  painter.latitude = 48;
  painter.longitude = 2;
  painter.labelColor = Qt::white;
  painter.labelSize = 14;
  QImage image = paintBar(painter);
  EXPECT_NE(image.pixelColor(20, 20), QColor(kGround)) << "the sky colours fill the bar";
  EXPECT_NE(image.pixelColor(20, 20), image.pixelColor(980, 20)) << "day to night";
  EXPECT_EQ(image.pixelColor(500, 5), QColor(kGround)) << "only the bar";
  EXPECT_EQ(image.pixelColor(1, 11), QColor(kGround)) << "rounded ends";

  painter.now = 0.5;
  painter.windowStart = 0.3;
  // The label text is drawn as given and not worked out from the fraction.
  painter.windowStartLabel = QStringLiteral("20:00");
  painter.windowEnd = 0.8;
  painter.windowEndLabel = QStringLiteral("22:00");
  image = paintBar(painter);
  EXPECT_TRUE(pixelNear(image, 500, 20, paletteColour(testPalette().accent), 30));
  // Both times inside the window: after its start, before its end.
  const auto [first, last] = columnsWith(image, Qt::white, 12, 28, 40);
  // The row painter puts its labels outside their fractions; here they go inside. The start at 300
  // plus 4 gives 304, and the end at 800 minus 4 gives 796.
  EXPECT_GE(first, 304);
  EXPECT_LE(last, 796);
  EXPECT_TRUE(testing::saveSnapshot(image, "daylight_track"));

  // No colours for an empty span: nothing but the labels.
  painter.spanEnd = painter.spanStart;
  painter.now.reset();
  image = paintBar(painter);
  EXPECT_EQ(image.pixelColor(20, 20), QColor(kGround));
}

TEST(DaylightTrackPainter, RepaintsForItsInputs) {
  DaylightTrackPainter a;
  DaylightTrackPainter b = a;
  EXPECT_FALSE(b.shouldRepaint(a));
  b.windowEndLabel = QStringLiteral("22:00");
  EXPECT_TRUE(b.shouldRepaint(a));
  b = a;
  b.latitude = 10;
  EXPECT_TRUE(b.shouldRepaint(a));
}

TEST(TimelineBars, TimelineSnapshot) {
  QImage image(600, 120, QImage::Format_ARGB32_Premultiplied);
  image.fill(paletteColour(testPalette().background));
  QPainter p(&image);
  TimelineWindowShadePainter shade;
  shade.windowStart = 0.25;
  shade.windowEnd = 0.8;
  // The shade is painted first and over the full 120 px, so the three rows drawn after it lie on
  // top.
  shade.paint(p, QSizeF(600, 120), testPalette());
  DaylightTrackPainter track;
  track.spanStart = base::DateTime::utc(2026, 6, 1, 17);
  track.spanEnd = base::DateTime::utc(2026, 6, 1, 23);
  track.latitude = 48;
  track.now = 0.4;
  track.windowStart = 0.25;
  track.windowStartLabel = QStringLiteral("18:30");
  track.windowEnd = 0.8;
  track.windowEndLabel = QStringLiteral("21:48");
  track.labelColor = platform::ui::withAlpha(paletteColour(testPalette().text), 0.85);
  track.paint(p, QSizeF(600, 40), testPalette());
  // Moves add up, so the second row starts at y = 40 and the third at y = 80, while each painter
  // still draws from its own origin.
  p.translate(0, 40);
  // Three intervals with two colours show the cases together: the first two touch and fade from
  // red to orange, and the third falls back to the base colour.
  TimelineRowPainter first = row({{0.3, 0.45}, {0.45, 0.6}, {0.65, 0.7}}, {Qt::red, QColor(0xFF, 0xB3, 0x47)});
  first.now = 0.4;
  first.startLabel = QStringLiteral("19:00");
  first.startLabelAt = 0.3;
  first.endLabel = QStringLiteral("21:12");
  first.endLabelAt = 0.7;
  first.labelColor = track.labelColor;
  first.paint(p, QSizeF(600, 40), testPalette());
  p.translate(0, 40);
  row({{0.1, 0.2}, {0.5, 0.9}}).paint(p, QSizeF(600, 40), testPalette());
  p.end();
  EXPECT_TRUE(testing::saveSnapshot(image, "shoot_timeline"));
}

}  // namespace
}  // namespace orvane::planning
