/*
 * Paints the chart into an in-memory image and probes pixels at positions worked out by hand, then
 * clicks through the real panel and checks the helpers behind the legend, the curves, the now
 * marker, the clock labels and the smooth path. In the 436 by 150 image the plot starts 32 pixels
 * from the left and 4 from the top, and is 400 wide and 130 high; the probes build on these
 * numbers. The display time zone is shared by the whole process, so tests that set it hand it
 * back.
 */
#include "planning/eclipse_planner/ui/exposure_guide_chart.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "common/widgets/view_test_support.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/l10n/message_lookup.h"
#include "planning/eclipse_planner/core/exposure_guide_chart_geometry.h"
#include "platform/core/microtask_queue.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kMinute = 60000;
const std::int64_t kStart = base::DateTime::utc(2026, 8, 12, 18, 0).millisecondsSinceEpoch();

// Any two of these colours differ by at least 64 in some channel, and so does each from the black
// background. The tolerance in near is 40, so it can't take solid grid 0x40 for label 0x80.
const QColor kLabel(0x80, 0x80, 0x80);
const QColor kGrid(0x40, 0x40, 0x40);
const QColor kCurve(0xFF, 0x00, 0x00);
const QColor kSelection(0x00, 0x00, 0xFF);
const QColor kMeasured(0x00, 0xFF, 0x00);
const QColor kSubject(0xFF, 0xFF, 0x00);

// Spreads the rows evenly so that the last falls the given minutes after kStart: 60 minutes over 5
// rows gives steps of 15. The EV is flat, so the curve has a single height.
ExposureGuideChartInputs inputsOver(int minutes, int rows) {
  ExposureGuideChartInputs in;
  for (int i = 0; i < rows; ++i) {
    // The divisor counts the gaps between rows and is held at 1 or more, so a single row doesn't
    // divide by zero.
    in.rowTimesMs.push_back(kStart + static_cast<std::int64_t>(i) * minutes * kMinute / std::max(1, rows - 1));
    in.mainSeries.push_back(12);
  }
  in.subjectColour = [](common::ExposureSubject) { return kSubject; };
  in.labelColour = kLabel;
  in.gridColour = kGrid;
  in.curveColour = kCurve;
  in.selectionColour = kSelection;
  in.measuredColour = kMeasured;
  return in;
}

QImage paint(const ExposureGuideChartInputs& in, QSize size = {436, 150}) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  paintExposureGuideChart(painter, size, in);
  return image;
}

// Whether a pixel near (x, y) is close to the colour.
bool near(const QImage& image, double x, double y, const QColor& colour, int radius = 1) {
  // Searches a square of side 2 × radius + 1, as antialiasing can blur a thin line over its
  // neighbours. Radius 0 asks for the one rounded pixel.
  for (int dx = -radius; dx <= radius; ++dx) {
    for (int dy = -radius; dy <= radius; ++dy) {
      const QPoint p(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy);
      if (!image.rect().contains(p)) continue;
      const QColor c = image.pixelColor(p);
      if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
          std::abs(c.blue() - colour.blue()) < 40) {
        return true;
      }
    }
  }
  return false;
}

class ExposureGuideChartTest : public ::testing::Test {
 protected:
  // A fixed offset of zero makes display time equal UTC, so clock labels don't depend on the
  // machine. The messages hang on the window because the widgets under test are built under it.
  void SetUp() override {
    platform::SelectedTimeZone::instance().applyFixedOffsetZone(base::Duration::hours(0));
    const auto locale = common::parseLocaleName("en");
    window_ = std::make_unique<QWidget>();
    common::LocalizationScope::provide(window_.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_->resize(460, 320);
  }
  void TearDown() override {
    // Widgets go first, then the queued microtasks run, and the zone is handed back last, so
    // leftovers still run in this test's zone.
    window_.reset();
    platform::drainMicrotasks();
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
  }
  // The EV falls by one per row, 12, 11, 10, so a value in a result tells which row it came from.
  static std::vector<EclipseExposureRow> rows(int count, int minutesApart, double ev = 12) {
    std::vector<EclipseExposureRow> list;
    for (int i = 0; i < count; ++i) {
      EclipseExposureRow row;
      row.time = base::DateTime::fromMillisecondsSinceEpoch(kStart + i * minutesApart * kMinute, true);
      row.ev = ev - i;
      list.push_back(row);
    }
    return list;
  }
  std::unique_ptr<QWidget> window_;
};

TEST_F(ExposureGuideChartTest, TheDashedCurveGridAndPeakRingStandWhereTheGeometrySays) {
  ExposureGuideChartInputs in = inputsOver(120, 3);  // EV 12 flat: range 10.76..13.24
  in.peakTimeMs = in.rowTimesMs[1];
  const QImage image = paint(in);
  const double ph = 150 - 20;
  // The flat curve runs through the middle of the plot, y = 0.5 × ph + 4.
  EXPECT_TRUE(near(image, 60, 0.5 * ph + 4, kCurve));
  // The peak ring: a label-coloured ring around a curve-coloured dot in the middle.
  EXPECT_TRUE(near(image, 32 + 200, 0.5 * ph + 4, kCurve, 0));
  EXPECT_TRUE(near(image, 32 + 200 + 4.2, 0.5 * ph + 4, kLabel, 0));
  // The bottom and top grid lines (the middle one lies under the curve).
  EXPECT_TRUE(near(image, 300, ph + 4, kGrid, 0));
  EXPECT_TRUE(near(image, 300, 4, kGrid, 0));
  // 2 hours: 10-minute lines from 18:00, so one at x = 32 + 400 / 12.
  EXPECT_TRUE(near(image, 32 + 400.0 / 12, 30, kGrid, 1));
  // The dashes leave gaps along the curve.
  int gaps = 0;
  // Looks at 380 single columns. A solid line would miss only at the few pixels of the peak ring,
  // far fewer than 50.
  for (int x = 40; x < 420; ++x) gaps += near(image, x, 0.5 * ph + 4, kCurve, 0) ? 0 : 1;
  EXPECT_GT(gaps, 50);
}

TEST_F(ExposureGuideChartTest, SelectionLineMeasuredTrailAndLoneSubjectDot) {
  ExposureGuideChartInputs in = inputsOver(60, 5);
  // Five rows over an hour stand 100 pixels apart, so row 2 is at x = 232 and row 3 at x = 332.
  in.selectedTimeMs = in.rowTimesMs[2];
  in.measured = {{in.rowTimesMs[0] - kMinute, 11.5}, {in.rowTimesMs[3], 12.05}};
  // NAN marks a row without a value and breaks the line. The lone 11.2 has no neighbour to join,
  // while the last two values form a run from x = 332 to 432.
  in.subjectSeries = {{common::ExposureSubject::moon, {NAN, 11.2, NAN, 11.0, 11.0}}};
  const QImage image = paint(in);
  const auto range = *chartEvRange(std::vector<double>{12, 11.2, 11.0});
  const auto y = [&](double v) { return (1 - (v - range.lo) / (range.hi - range.lo)) * 130 + 4; };
  // The selection line at the middle row, at 0.55 alpha over black.
  EXPECT_TRUE(near(image, 32 + 200, 20, QColor(0, 0, 140), 0));
  EXPECT_TRUE(near(image, 32 + 300, y(12.05), kMeasured, 1));  // one point in range: the dot only
  // A trail from 11.5 at the left edge to 12.05 at x = 332 would pass close to EV 11.8 at x = 182.
  EXPECT_FALSE(near(image, 32 + 150, y(11.8), kMeasured, 3));  // no trail from the point outside
  EXPECT_TRUE(near(image, 32 + 100, y(11.2), kSubject, 0));       // the lone value as a dot
  EXPECT_TRUE(near(image, 32 + 350, y(11.0), kSubject, 1));       // the later run as a line
  EXPECT_FALSE(near(image, 32 + 100, y(11.2) + 4, kSubject, 1));  // the dot stays small
}

TEST_F(ExposureGuideChartTest, NothingUnderTwoRowsAndNoSelectionOutsideTheSchedule) {
  const QImage blank = paint(inputsOver(60, 1));
  for (int x = 0; x < blank.width(); x += 7) {
    for (int y = 0; y < blank.height(); y += 7) ASSERT_EQ(blank.pixelColor(x, y), QColor(Qt::black));
  }
  ExposureGuideChartInputs in = inputsOver(60, 3);
  in.selectedTimeMs = in.rowTimesMs.back() + kMinute;
  in.peakTimeMs = in.rowTimesMs[1] + 1;  // equals no row: no ring
  const QImage image = paint(in);
  EXPECT_FALSE(near(image, 434, 20, kSelection, 2));
  // The ring would stand at x = 232 and at the curve's height, 0.5 × 130 + 4 = 69. One millisecond
  // off the row is enough to leave it out.
  EXPECT_FALSE(near(image, 32 + 200 + 4.2, 69, kLabel, 0));
}

TEST_F(ExposureGuideChartTest, RowsAtOneTimeStandAtTheLeftEdge) {
  // Zero minutes put all three rows at kStart, so there is no time span to divide by. The points
  // collapse onto x = 32, where EV 10 to 14 makes a vertical stroke.
  ExposureGuideChartInputs in = inputsOver(0, 3);
  in.mainSeries = {10, 12, 14};
  const QImage image = paint(in);
  EXPECT_TRUE(near(image, 32, 75, kCurve, 2));
  EXPECT_FALSE(near(image, 200, 75, kCurve, 3));
}

TEST_F(ExposureGuideChartTest, ThePanelHidesWithoutTwoRowsOrASubjectAndTapsSelectTheNearestRow) {
  ExposureGuideChart single({.rows = rows(1, 10), .subjects = {common::ExposureSubject::background}},
                            window_.get());
  EXPECT_EQ(single.size(), QSize(0, 0));
  EXPECT_EQ(single.plot(), nullptr);
  ExposureGuideChart none({.rows = rows(4, 10), .subjects = {}}, window_.get());
  EXPECT_EQ(none.plot(), nullptr);
  std::optional<std::int64_t> tapped;
  auto* chart = new ExposureGuideChart(
      {.rows = rows(4, 10),
       .subjects = {common::ExposureSubject::background},
       .peakTimeMs = kStart + 10 * kMinute,
       .onRowTap = [&](const EclipseExposureRow& row) { tapped = row.time.millisecondsSinceEpoch(); },
       .nowMs = [] { return kStart + 15 * kMinute; }},
      window_.get());
  chart->resize(440, 260);
  window_->show();
  // Settles the layout, so that plot->width() is final before click positions are worked out from
  // it.
  QCoreApplication::processEvents();
  QWidget* plot = chart->plot();
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->height(), 150);
  // x = 5 lies in the left margin and still selects the first row; a click in the right margin
  // selects the last.
  QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(5, 50));
  EXPECT_EQ(tapped, kStart);
  QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(plot->width() - 1, 50));
  EXPECT_EQ(tapped, kStart + 30 * kMinute);
  const double w = plot->width() - 36;
  // The margins of 32 and 4 make up the 36. The cast rounds down, so an odd width puts the click
  // half a pixel early, on the side of minute 10.
  QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(static_cast<int>(32 + w * 0.5), 50));
  EXPECT_EQ(tapped, kStart + 10 * kMinute);  // 15 minutes: the earlier of 10 and 20
  ASSERT_NE(chart->nowMarker(), nullptr);
  EXPECT_EQ(chart->nowMarker()->height(), 12);
  EXPECT_TRUE(chart->nowMarker()->arrowLeft());
  EXPECT_EQ(chart->nowMarker()->ticker()->interval(), 1000);
  QDir().mkpath(::orvane::common::testing::snapshotDir());
  EXPECT_TRUE(window_->grab().save((::orvane::common::testing::snapshotDir() + "/exposure_guide_chart.png")));
}

TEST_F(ExposureGuideChartTest, TheLegendFollowsBracketsAndMeasurements) {
  ExposureGuideChartParams params{.rows = rows(3, 10),
                                  .subjects = {common::ExposureSubject::background, common::ExposureSubject::moon}};
  // Holds params by reference, so each call sees the changes made since the one before.
  const auto keys = [&] {
    std::vector<std::string> list;
    for (const ChartLegendItem& item : chartLegendItems(window_.get(), params)) list.push_back(item.labelKey);
    return list;
  };
  EXPECT_EQ(keys(), (std::vector<std::string>{"text_background", "body_moon", "text_exposure"}));
  params.measured = {{kStart, 12}};
  EXPECT_EQ(keys(), (std::vector<std::string>{"text_background", "body_moon", "text_predicted",
                                              "schedule_ae_legend_actual"}));
  // The two bracket entries take the place of the predicted one, and the measured entry stays
  // last.
  params.bracketsOn = true;
  EXPECT_EQ(keys(), (std::vector<std::string>{"text_background", "body_moon", "exposure_guide_ev_chart_bracket_top",
                                              "exposure_guide_ev_chart_bracket_bottom", "schedule_ae_legend_actual"}));
  EXPECT_EQ(exposureSubjectColor(common::ExposureSubject::background), QColor(0x9E, 0x9E, 0x9E));
}

TEST_F(ExposureGuideChartTest, BracketSeriesFallBackToTheRowEvWithoutBracketValues) {
  std::vector<EclipseExposureRow> list = rows(3, 10);
  // Only the first row gets bracket values; the others fall back to their own EV, 11 and 10, in
  // both series.
  list[0].brightEv = 14;
  list[0].darkEv = 9;
  ExposureGuideChartParams params{.rows = list, .subjects = {common::ExposureSubject::background},
                                  .bracketsOn = true};
  ExposureGuideChartInputs in = exposureGuideChartInputs(window_.get(), params);
  EXPECT_EQ(in.mainSeries, (std::vector<double>{14, 11, 10}));
  ASSERT_TRUE(in.bracketBottomSeries);
  EXPECT_EQ(*in.bracketBottomSeries, (std::vector<double>{9, 11, 10}));
  params.bracketsOn = false;
  in = exposureGuideChartInputs(window_.get(), params);
  EXPECT_EQ(in.mainSeries, (std::vector<double>{12, 11, 10}));
  EXPECT_FALSE(in.bracketBottomSeries);
  ASSERT_EQ(in.subjectSeries.size(), 1u);
  EXPECT_EQ(in.subjectSeries[0].evs.size(), 3u);
}

TEST_F(ExposureGuideChartTest, TheNowMarkerStripStaysEmptyOutsideTheRows) {
  // One millisecond before the first row is already outside: no arrow, but the strip keeps its
  // height.
  ChartNowMarker before(kStart, kStart + kMinute, [] { return kStart - 1; }, window_.get());
  before.resize(300, 12);
  EXPECT_FALSE(before.arrowLeft());
  EXPECT_EQ(before.height(), 12);
  // The end itself counts as inside. The strip is narrower than the 36 pixels of margins, and the
  // arrow still gets an offset, 2.0.
  ChartNowMarker narrow(kStart, kStart + kMinute, [] { return kStart + kMinute; }, window_.get());
  narrow.resize(30, 12);
  EXPECT_EQ(narrow.arrowLeft(), 2.0);
}

TEST(FormatChartClock, HoursAndMinutesInTheDisplayZone) {
  // 22:05 UTC plus two hours crosses midnight, so the text wraps to 00:05. With no fixture here,
  // the test resets the shared zone itself.
  platform::SelectedTimeZone::instance().applyFixedOffsetZone(base::Duration::hours(2));
  EXPECT_EQ(formatChartClock(base::DateTime::utc(2026, 8, 12, 22, 5).millisecondsSinceEpoch()), "00:05");
  platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
}

TEST(SmoothPath, StraightUnderThreePointsAndThroughEveryPointAbove) {
  const QPainterPath two = smoothPathThrough({{0, 0}, {10, 10}});
  EXPECT_EQ(two.elementCount(), 2);
  const std::vector<QPointF> points = {{0, 0}, {10, 10}, {20, 0}, {30, 10}};
  const QPainterPath path = smoothPathThrough(points);
  // One move, then three elements for each of three cubic segments, ten in all. The segments end
  // at indices 3, 6 and 9, where the given points must stand.
  ASSERT_EQ(path.elementCount(), 1 + 3 * 3);
  EXPECT_EQ(QPointF(path.elementAt(3)), points[1]);
  EXPECT_EQ(QPointF(path.elementAt(9)), points[3]);
  // The first control point: P1 + (P2 − P0) / 6 with P0 = P1 at the start.
  EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(10.0 / 6, 10.0 / 6));
}

}  // namespace
}  // namespace orvane::planning
