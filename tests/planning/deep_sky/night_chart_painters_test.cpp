/*
 * Paints the night chart painters into transparent off-screen images and reads single pixels back
 * to check where and in what colour they draw. The tests share canvas() and painted(), so a pixel
 * with no alpha is one that the painter left alone. Sample points come from the geometry: a
 * fraction times the canvas width, or a column's centre. Label placement, run grouping and repaint
 * decisions are checked on returned values without painting.
 */
#include "planning/deep_sky/ui/night_chart_painters.h"

#include <gtest/gtest.h>

#include <QImage>

namespace orvane::planning {
namespace {

const QColor kText(250, 250, 250);
const QColor kDim(120, 130, 150);
const QColor kToday(255, 80, 80);
const QColor kAccent(60, 230, 180);
const QColor kFill(80, 220, 100);

QImage canvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels, so without this fill lit() could report ink that no
  // painter drew.
  image.fill(Qt::transparent);
  return image;
}

template <typename Painter>
QImage painted(const Painter& painter, int width, int height) {
  QImage image = canvas(width, height);
  QPainter p(&image);
  painter.paint(p, QSizeF(width, height));
  return image;
}

// Any alpha above zero counts, so faint antialiased edges are lit as well.
bool lit(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) > 0; }

// The columns with any lit pixel on row y.
std::vector<int> litColumns(const QImage& image, int y) {
  std::vector<int> columns;
  for (int x = 0; x < image.width(); ++x) {
    if (lit(image, x, y)) columns.push_back(x);
  }
  return columns;
}

TEST(NightColumnMarkersPainter, MarksTheColumnsAndLeavesTheSecondOutWhenItIsToday) {
  NightColumnMarkersPainter markers{.left = 0, .right = 100, .columns = 10, .chartHeight = 40, .firstMarked = 2,
                                    .secondMarked = 5, .today = 7, .text = kText, .dimText = kDim, .dateToday = kToday};
  // A column is 100 / 10 = 10 px wide and its centre lies half a column in: 0.5 * 10 = 5 and 7.5 *
  // 10 = 75.
  EXPECT_DOUBLE_EQ(markers.columnCentre(0), 5);
  EXPECT_DOUBLE_EQ(markers.columnCentre(7), 75);
  // A layout narrower than one pixel still spreads over one.
  EXPECT_DOUBLE_EQ((NightColumnMarkersPainter{.left = 3, .right = 3, .columns = 2}.columnCentre(1)), 3.75);

  QImage image = painted(markers, 100, 40);
  EXPECT_EQ(QColor(image.pixel(25, 20)).red(), kText.red());
  EXPECT_EQ(QColor(image.pixel(55, 20)), kDim);
  EXPECT_EQ(QColor(image.pixel(75, 20)).green(), kToday.green());
  // x = 45 is the centre of column 4, which carries no mark.
  EXPECT_FALSE(lit(image, 45, 20));

  // Both marks now fall on column 7. Its old place at x = 55 must go bare, and the colour at x =
  // 75 tells which of the two lines was drawn.
  markers.secondMarked = 7;
  image = painted(markers, 100, 40);
  EXPECT_FALSE(lit(image, 55, 20));
  EXPECT_TRUE(lit(image, 75, 20));
  EXPECT_EQ(QColor(image.pixel(75, 20)).green(), kToday.green()) << "today's line, not the dim one";

  markers.firstMarked.reset();
  markers.today.reset();
  markers.secondMarked.reset();
  EXPECT_TRUE(litColumns(painted(markers, 100, 40), 20).empty());

  NightColumnMarkersPainter moved = markers;
  EXPECT_FALSE(moved.shouldRepaint(markers));
  moved.today = 1;
  EXPECT_TRUE(moved.shouldRepaint(markers));
}

TEST(NightMarkLabel, LabelsArePushedInsideTheCanvas) {
  struct Case {
    bool before;
    double mark;
    double left;
  };
  // A 30 px label on a 200 px canvas.
  const std::vector<Case> cases = {
      {true, 100, 66},   // ends 4 px left of the mark
      {true, 20, 0},     // would start left of 0: starts at 0
      {false, 100, 104},  // starts 4 px right of the mark
      {false, 190, 170},  // would overflow: ends at the edge
      {false, 166, 170},  // exactly at the edge: stays
  };
  // With the 4 px gap, a label before mark 100 starts at 100 - 4 - 30 = 66. After mark 190 it
  // would end at 190 + 4 + 30 = 224, so it is moved back to 200 - 30 = 170.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(markLabelLeft(c.before, c.mark, 30, 200), c.left) << c.mark;
}

TEST(TargetSpanBarPainter, TouchingSpansFormOneRunAndGapsSplitThem) {
  // The first gap is 0.00005 and counts as touching; the second is 0.001 and splits. A run is a
  // pair of first and last span index, both inclusive, so a lone span gives {2, 2}.
  TargetSpanBarPainter bar{.spans = {{0.1, 0.3}, {0.30005, 0.5}, {0.501, 0.7}}};
  const auto runs = bar.runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (std::pair<std::size_t, std::size_t>{0, 1}));
  EXPECT_EQ(runs[1], (std::pair<std::size_t, std::size_t>{2, 2}));
  EXPECT_TRUE((TargetSpanBarPainter{}.runs().empty()));
}

TEST(TargetSpanBarPainter, FillsSpansOnTheTrackWithLabelsAndNow) {
  // On 200 px the first span covers x = 40 to 80 and now falls at x = 160. The second span has no
  // length, so x = 120 must still show bare track.
  TargetSpanBarPainter bar{.spans = {{0.2, 0.4}, {0.4, 0.4}}, .fill = kFill, .nowFraction = 0.8,
                           .labelStyle = {kText, 12}, .dimText = kDim, .accent = kAccent};
  QImage image = painted(bar, 200, 40);
  EXPECT_EQ(QColor(image.pixel(60, 20)), kFill);
  EXPECT_EQ(qAlpha(image.pixel(120, 20)), qRound(255 * 0.18)) << "the track";
  EXPECT_FALSE(lit(image, 60, 5)) << "nothing above the band";
  EXPECT_EQ(QColor(image.pixel(160, 20)).green(), kAccent.green()) << "the now marker";

  // No spans: only the track, the labels and the now marker.
  TargetSpanBarPainter empty = bar;
  empty.spans.clear();
  // The label's mark is at 0.05 * 200 = x 10, too near the edge for the text to fit around it.
  empty.firstLabel = {"dusk", 0.05};
  image = painted(empty, 200, 40);
  EXPECT_EQ(qAlpha(image.pixel(60, 20)), qRound(255 * 0.18));
  EXPECT_TRUE(lit(image, 160, 20));
  bool labelInk = false;
  // The track's alpha is only about 46, so asking for bright and nearly opaque pixels tells the
  // text apart from it.
  for (int x = 0; x < 30; ++x) labelInk |= QColor(image.pixel(x, 20)).red() > 200 && qAlpha(image.pixel(x, 20)) > 200;
  EXPECT_TRUE(labelInk) << "the first label, pushed to start at 0";
}

TEST(TargetSpanBarPainter, PerSpanColoursBlendIntoTheNextSpanOfTheRun) {
  const QColor red(255, 0, 0);
  const QColor blue(0, 0, 255);
  TargetSpanBarPainter bar{.spans = {{0.0, 0.5}, {0.5, 1.0}}, .fill = kFill, .spanColours = {red, blue},
                           .dimText = kDim, .accent = kAccent};
  const QImage image = painted(bar, 200, 40);
  // The spans meet at x = 100. x = 12 lies near the start of the first and x = 98 just before the
  // join, where the blend has almost reached blue.
  const QColor startOfFirst(image.pixel(12, 20));
  const QColor endOfFirst(image.pixel(98, 20));
  const QColor inSecond(image.pixel(150, 20));
  EXPECT_GT(startOfFirst.red(), 200);
  EXPECT_GT(endOfFirst.blue(), 200) << "the first span runs into the second's colour";
  EXPECT_EQ(inSecond, blue) << "the last span keeps its own colour";
  // A span beyond the colour list takes the fill colour.
  bar.spans.push_back({0.9, 1.0});
  // Shortening the second span to x = 120 leaves a gap before the new one at x = 180, so x = 190
  // belongs to the third span alone.
  bar.spans[1].end = 0.6;
  const QImage third = painted(bar, 200, 40);
  EXPECT_EQ(QColor(third.pixel(190, 20)), kFill);
}

TEST(NightTimelinePainter, DrawsGuidesSpansAndPointEvents) {
  const QColor span(255, 200, 0);
  // Row 1 lies at y = 30 + 1 * 20 = 50 and the span runs from x = 20 to 80. The point event is at
  // x = 160 and the guide at x = 120.
  NightTimelinePainter timeline{
      .spans = {{.start = 0.1, .end = 0.4, .colour = span, .row = 1, .labelLeft = 40, .labelWidth = 40}},
      .points = {{.fraction = 0.8, .row = 2, .labelLeft = 150, .labelWidth = 20}},
      .firstRowTop = 30,
      .rowHeight = 20,
      .guides = {0.6},
      .moon = kDim,
      .event = kText};
  // Comparing the painter with itself still asks for a repaint, so equal input does not save one
  // here.
  EXPECT_TRUE(timeline.shouldRepaint(timeline));
  const QImage image = painted(timeline, 200, 100);
  EXPECT_NEAR(QColor(image.pixel(50, 50)).green(), span.green(), 2) << "the span line on row 1 (y = 50)";
  EXPECT_TRUE(lit(image, 20, 47) && lit(image, 20, 53)) << "its end tick";
  EXPECT_TRUE(lit(image, 160, 13)) << "the event's dot";
  EXPECT_TRUE(lit(image, 160, 2));
  // The dashed guide: lit and unlit stretches down x = 120.
  int litRows = 0;
  for (int y = 0; y < 100; ++y) litRows += lit(image, 120, y) ? 1 : 0;
  // Both bounds matter: a solid line would light about 100 rows and a missing one none.
  EXPECT_GT(litRows, 25);
  EXPECT_LT(litRows, 75);
}

}  // namespace
}  // namespace orvane::planning
