/*
 * Tests TideChartView through what it reports in shown(): texts, bell and chart canvas, for a
 * planning time before, between or beyond the known tides. Each test builds a data set relative to
 * a moment, pins the planning clock or clears it, and constructs the view as a child of a window
 * that carries the English texts. Control also runs the other way: a touch on the canvas pins the
 * clock, and the clock then makes the view rebuild from the event loop. The clock belongs to a
 * singleton, so the fixture resets it after each test.
 */
#include "weather/tides/ui/tide_chart_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QToolButton>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "weather/tides/ports.h"
#include "weather/tides/tide_chart_span.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// Integer division drops the part of the hour: 20,000,000 ms / 3,600,000 gives 5, and so
// 18,000,000 ms.
DateTime wholeHour(DateTime time) {
  return DateTime::fromMillisecondsSinceEpoch(time.millisecondsSinceEpoch() / 3'600'000 * 3'600'000, true);
}

// Hourly heights from a day before `around` to two days after it, a low
// water 2 hours and a high water 8 hours after it.
TideDataSet dataAround(DateTime around) {
  TideDataSet data;
  const DateTime first = wholeHour(around).subtract(Duration::days(1));
  // 73 points, with heights climbing from 1.0 to 2.1 and starting over every 12 hours. The
  // extremes below are set from the unrounded time, so they need not coincide with a point of the
  // series.
  for (int h = 0; h <= 72; ++h) data.series.push_back({first.add(Duration::hours(h)), 1.0 + 0.1 * (h % 12)});
  data.extremes = {{around.add(Duration::hours(2)), 0.3, false}, {around.add(Duration::hours(8)), 2.1, true}};
  // The second number is shown as MSL and the third as the range, as in "Range 2.30 m · MSL 1.20
  // m".
  data.datums = NoaaStationDatums{2.4, 1.2, 2.3};
  return data;
}

class TideChartViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    // Has to be in place before a test constructs its view, as the texts the tests expect are the
    // English ones provided here.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    common::markHomeScreenStateCreated();
  }
  // The planning context outlives the test; a time left pinned would set the clock of the next
  // one.
  void TearDown() override { common::PlanningContext::instance().clearPlanningTime(); }

  void pin(DateTime time) { common::PlanningContext::instance().applyPlanningTime(time); }

  // Resizes the widget to 400 wide and repaints its background, so call it after checks that
  // depend on size.
  void saveSnapshot(QWidget& widget, const char* name) {
    widget.resize(400, widget.sizeHint().height());
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&widget).colors().surface);
    widget.setPalette(palette);
    const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + "/" + name + ".png"));
  }

  // A fixture member, so it outlives the views the tests create on the stack with it as parent.
  // Each view is destroyed first and leaves the child list, and the window never deletes a stack
  // object.
  QWidget window;
  TideStation station{"9447130", "Seattle", 47.6, -122.3, "WA", TideProvider::noaa};
};

TEST_F(TideChartViewTest, ALowWaterNextGetsTheBellThatAsksForAReminder) {
  // Three hours ahead of the real clock, so the texts prove which clock is used: the low water is
  // 2 hours from the planning time but 5 from the present.
  const DateTime t = DateTime::now().add(Duration::hours(3));
  pin(t);
  // Declared before the port fill, whose callback holds a reference to it and must be gone first.
  std::vector<std::int64_t> asked;
  orvane::testing::ScopedPortFill<TideCardsRemindersPort> reminders{
      tideCardsRemindersPort, [&asked](TideCardsRemindersPort& port) {
        port.addExtremeReminder = [&asked](QWidget*, DateTime time) { asked.push_back(time.millisecondsSinceEpoch()); };
      }};
  TideDataSet data = dataAround(t);
  TideChartView view(data, TideRegime::spring, station, std::nullopt, &window);
  const TideChartView::Shown& shown = view.shown();
  ASSERT_TRUE(shown.nextLine);
  EXPECT_EQ(*shown.nextLine, "Next low tide · in 2 h 0 min · 0.30 m");
  EXPECT_TRUE(shown.bell);
  view.ringBell();
  // The reminder is asked for the low water named in the line, not for the planning time.
  EXPECT_EQ(asked, std::vector<std::int64_t>{data.extremes[0].time.millisecondsSinceEpoch()});
  EXPECT_EQ(shown.regimeChip, QString("Spring tide"));
  EXPECT_EQ(shown.rangeLine, QString("Range 2.30 m · MSL 1.20 m"));
  EXPECT_FALSE(shown.beyondLine);
  ASSERT_NE(shown.chart, nullptr);
  EXPECT_EQ(shown.chart->input().datumLines.size(), 2u);
  saveSnapshot(view, "tide_chart_view");

  // Past the low water, the high water is next: no bell; between has no chip.
  pin(t.add(Duration::hours(7) + Duration::minutes(1)));
  TideChartView later(data, TideRegime::between, station, std::nullopt, &window);
  // The high water is at t + 8 h and the clock at t + 7 h 1 min, which leaves 59 minutes, just
  // short of the form with hours.
  EXPECT_EQ(*later.shown().nextLine, "Next high tide · in 59m · 2.10 m");
  EXPECT_FALSE(later.shown().bell);
  EXPECT_FALSE(later.shown().regimeChip);
}

TEST_F(TideChartViewTest, APlanningTimeOutsideTheSeriesShowsNoValueNoNextLineAndNoChart) {
  const DateTime now = DateTime::now();
  TideDataSet data = dataAround(now);
  // Five days ahead is past the last point, about two days out, and past both extremes.
  pin(now.add(Duration::days(5)));
  TideChartView view(data, TideRegime::neap, station, std::nullopt, &window);
  const TideChartView::Shown& shown = view.shown();
  EXPECT_EQ(shown.value, "—");
  EXPECT_EQ(shown.status, "Falling");
  EXPECT_EQ(shown.beyondLine, QString("No prediction loaded for this date."));
  EXPECT_FALSE(shown.nextLine);
  EXPECT_EQ(shown.chart, nullptr);
  // The datums' range still shows.
  EXPECT_TRUE(shown.rangeLine);
  saveSnapshot(view, "tide_chart_view_beyond");
}

TEST_F(TideChartViewTest, TheChartFollowsThePlanningClockAndTouchesMoveIt) {
  const DateTime now = DateTime::now();
  TideDataSet data = dataAround(now);
  // With nothing pinned, the view starts from the running clock, and the first pinned time comes
  // from the touch itself.
  common::PlanningContext::instance().clearPlanningTime();
  TideChartView view(data, std::nullopt, station, Duration::days(1), &window);
  view.resize(400, 300);
  ASSERT_NE(view.shown().chart, nullptr);
  TideChartCanvas* chart = view.shown().chart;
  chart->resize(400, 120);
  // Copied, because a rebuild can give the canvas new input while both touches are checked against
  // the span seen here.
  const TideChartWindow shownSpan = chart->input().window;
  const auto samples = chart->input().series;

  // x = 0 lies left of the plot, so the touch is held to the start of the window.
  chart->touchAt(0, true);
  EXPECT_EQ(common::PlanningContext::instance().clock().pinnedTime(), shownSpan.start);
  // The view rebuilds with the new planning time when the clock tells it.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
    // Looks the canvas up again on each pass, since a rebuild may replace it or leave none.
    // Milliseconds compare the instants whatever the zone kind.
    return view.shown().chart && view.shown().chart->input().referenceTime.millisecondsSinceEpoch() ==
                                     shownSpan.start.millisecondsSinceEpoch();
  }));
  // Within the same window the rebuild keeps the canvas and its sample list;
  // the moved cursor repaints it.
  EXPECT_EQ(view.shown().chart, chart);
  EXPECT_EQ(view.shown().chart->input().series, samples);
  EXPECT_TRUE(view.shown().chart->lastInputRepainted());
  chart = view.shown().chart;
  // The width decides where a touch lands, so it is set again in case the rebuild laid the canvas
  // out anew.
  chart->resize(400, 120);
  chart->touchAt(1000, false);
  // x = 1000 is far beyond the 400 pixels and is held to the end of the window. The pinned time
  // changes within the call; just the view's rebuild needs the event loop.
  EXPECT_EQ(common::PlanningContext::instance().clock().pinnedTime(), shownSpan.end);

  // Too narrow a chart takes no touch.
  const std::optional<DateTime> before = common::PlanningContext::instance().clock().pinnedTime();
  chart = view.shown().chart;
  chart->resize(37, 120);
  chart->touchAt(10, false);
  EXPECT_EQ(common::PlanningContext::instance().clock().pinnedTime(), before);
}

// The points lie 20 hours on either side of the planning time, so a one-hour window holds none of
// them. The view then falls back to the full series instead of leaving the chart out.
TEST_F(TideChartViewTest, FewerThanTwoPointsInTheWindowDrawTheWholeSeries) {
  const DateTime t = DateTime::now();
  pin(t);
  TideDataSet data;
  // Two points a day apart around t: none falls inside a one-hour window.
  data.series = {{t.subtract(Duration::hours(20)), 1.0}, {t.add(Duration::hours(20)), 2.0}};
  TideChartView view(data, std::nullopt, station, Duration::hours(1), &window);
  ASSERT_NE(view.shown().chart, nullptr);
  EXPECT_EQ(view.shown().chart->input().series->size(), 2u);
}

TEST(FormatTimeUntil, HoursAndMinutesOrMinutesAlone) {
  QWidget window;
  const auto locale = common::parseLocaleName("en");
  // This test runs without the fixture, so it provides the texts on its own window before
  // formatTimeUntil looks them up there.
  common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  EXPECT_EQ(formatTimeUntil(&window, Duration::minutes(59)), "in 59m");
  // 60 minutes is the first value written with hours, and the minutes stay even when they are 0.
  EXPECT_EQ(formatTimeUntil(&window, Duration::minutes(60)), "in 1 h 0 min");
  EXPECT_EQ(formatTimeUntil(&window, Duration::minutes(125)), "in 2 h 5 min");
}

}  // namespace
}  // namespace orvane::weather
