/*
 * Tests the header texts as plain strings, then runs the chart and the direction plot as real
 * widgets and reads their state back through painterInputs. The chart takes its time range from a
 * window notifier and its cursor from the planning clock, which is shared by the whole process;
 * clicks and drags on the plot write to that clock, and the chart hears of the change later
 * through the microtask queue. Tests that touch the clock therefore reset it before and after, and
 * each notifier is declared before the widgets that point to it so that it outlives them.
 */
#include "weather/space_weather/ui/time_series_chart.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "platform/core/microtask_queue.h"
#include "root/locales/message_classes.h"
#include "common/widgets/view_test_support.h"
#include "weather/space_weather/core/time_series_chart_geometry.h"
#include "weather/space_weather/ui/mag_direction_plot.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// Minute samples over the last `minutes`, ending `aheadMinutes` after now.
std::vector<TimedValue> recent(int minutes, double value, int aheadMinutes = 0) {
  // Read once, so that the samples are exactly a minute apart.
  const DateTime now = DateTime::now().toUtc();
  std::vector<TimedValue> out;
  // Both ends count and the value drifts by 0.01 a minute: recent(90, 300) gives 91 samples from
  // 299.1 to 300.
  for (int m = -minutes; m <= aheadMinutes; ++m) out.push_back({now + Duration::minutes(m), value + m * 0.01});
  return out;
}

TEST(TimeSeriesChartHeader, ValueAndPair) {
  TimeSeriesChartConfig config;
  config.samples = {{DateTime::utc(2026, 1, 1), 1}, {DateTime::utc(2026, 1, 1, 0, 1), 123456}};
  config.decimals = 1;
  config.unit = QStringLiteral(" kK");
  config.divisor = 1000;
  // The last sample, 123456 / 1000, rounds to 123.5; the angle brackets tie the match to the whole
  // text between two tags.
  EXPECT_TRUE(timeSeriesHeaderValue(config, 14).contains(QStringLiteral(">123.5 kK<")));
  config.divisor = 1;
  config.decimals = 1;
  config.unit = QStringLiteral(" nT");
  config.samples.back().value = 3;
  config.pairLabel = QStringLiteral("Bz");
  config.readoutLabel = QStringLiteral("Bt");
  EXPECT_TRUE(timeSeriesHeaderValue(config, 14).contains(QStringLiteral(">3.0 nT<"))) << "no readout: the value alone";
  config.readoutSeries = std::vector<TimedValue>{{DateTime::utc(2026, 1, 1), 5.04}};
  // Separate from decimals: with one decimal 5.04 would read 5.0.
  config.headerReadoutDecimals = 2;
  const QString pair = timeSeriesHeaderValue(config, 14);
  EXPECT_TRUE(pair.contains(QStringLiteral(">Bz: 3.0 nT<"))) << pair.toStdString();
  EXPECT_TRUE(pair.contains(QStringLiteral("Bt: 5.04 nT<"))) << pair.toStdString();
  // One sample is left, and below two the header is empty.
  config.samples.pop_back();
  EXPECT_TRUE(timeSeriesHeaderValue(config, 14).isEmpty());
}

TEST(TimeSeriesChart, OneSampleTakesNoSpace) {
  TimeSeriesChartConfig config;
  config.samples = {{DateTime::utc(2026, 1, 1), 1}};
  TimeSeriesChart chart(std::move(config));
  EXPECT_TRUE(chart.isHidden());
  // The plot widget is not even created for a single sample.
  EXPECT_EQ(chart.findChild<QWidget*>("timeSeriesPlot"), nullptr);
}

TEST(TimeSeriesChart, WindowFutureSamplesAndTapOrDragSetThePlanningTime) {
  // Starts with no pinned time, whatever ran before in this process.
  common::setPlanningTime(std::nullopt, false);
  platform::ValueNotifier<Duration> window(Duration::days(1));
  TimeSeriesChartConfig config;
  config.title = QStringLiteral("Speed");
  // Thirty hours of samples are more than the one-day window, so the start has to come from the
  // window and not from the first sample.
  config.samples = recent(30 * 60, 400, 40);  // propagated: 40 minutes ahead
  config.colour = QColor::fromRgba(0xFFFF9F40u);
  config.window = &window;
  config.unit = QStringLiteral(" km/s");
  // The window the chart stands in, with the English formats.
  QWidget host;
  const common::LocaleParts locale = common::parseLocaleName("en");
  // Provided on the host before the chart is built as its child, so the formats are in place when
  // the chart needs them.
  common::LocalizationScope::provide(&host, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  // The host owns the chart and deletes it, so there is no delete here.
  auto* owned = new TimeSeriesChart(std::move(config), &host);
  TimeSeriesChart& chart = *owned;
  host.resize(360, 230);
  chart.resize(360, 230);
  host.show();
  const TimeSeriesChartPainter& inputs = chart.painterInputs();
  EXPECT_EQ(inputs.end, chart.painterInputs().samples->back().time) << "end at the last, future sample";
  // The window reaches back from now while the end moves out to the last sample: 1440 + 40 = 1480
  // minutes. The tolerance covers the time passing between the test's now and the chart's.
  EXPECT_NEAR(static_cast<double>(inputs.end.difference(inputs.start).inMinutes()), 24 * 60 + 40, 1);
  EXPECT_FALSE(inputs.planningTime.has_value());
  QWidget* plot = chart.findChild<QWidget*>("timeSeriesPlot");
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->height(), 187);
  chart.grab().save(common::testing::snapshotDir() + "/time_series_chart_view.png");

  // Copies, because inputs refers to the chart's live state, which the clicks below may change.
  const DateTime start = inputs.start, end = inputs.end;
  common::testing::click(plot, QPointF(-20, 50));
  ASSERT_TRUE(common::PlanningContext::instance().clock().pinnedTime());
  EXPECT_EQ(common::PlanningContext::instance().clock().pinnedTime()->millisecondsSinceEpoch(),
            start.millisecondsSinceEpoch())
      << "left of the plot: the window start";
  common::testing::press(plot, QPointF(100, 50));
  // The clock is read before the release, which shows that it follows the drag itself. Positions
  // outside the plot are held to the window's ends.
  common::testing::moveTo(plot, QPointF(plot->width() + 30, 50));
  EXPECT_EQ(common::PlanningContext::instance().clock().pinnedTime()->millisecondsSinceEpoch(),
            end.millisecondsSinceEpoch())
      << "dragged right of it: the end";
  common::testing::release(plot, QPointF(plot->width() + 30, 50));
  platform::drainMicrotasks();  // the clock's change reaches its listeners
  ASSERT_TRUE(chart.painterInputs().planningTime);
  EXPECT_EQ(chart.painterInputs().planningTime->millisecondsSinceEpoch(), end.millisecondsSinceEpoch())
      << "the chart follows the clock";

  window.setValue(Duration::hours(6));
  // The new window shows without draining microtasks: 360 + 40 = 400 minutes.
  EXPECT_NEAR(static_cast<double>(chart.painterInputs().end.difference(chart.painterInputs().start).inMinutes()),
              6 * 60 + 40, 1);
  // The clock outlives this test, so a pinned time would leak into later ones.
  common::setPlanningTime(std::nullopt, false);
}

TEST(MagDirectionPlot, ShowsTheTrailOrNothing) {
  platform::ValueNotifier<Duration> window(Duration::hours(2));
  MagDirectionPlotConfig config;
  config.title = QStringLiteral("Field direction");
  config.lon = recent(90, 300);
  config.lat = recent(90, -20);
  config.window = &window;
  // The newest samples are exactly 300 and -20; the longitude is shown as 300 - 360 = -60 and the
  // latitude's sign becomes S.
  EXPECT_EQ(magDirectionHeaderValue(config), QStringLiteral("Lon -60.0° / Lat 20.0°S"));
  MagDirectionPlot plot(config);
  plot.resize(360, 230);
  plot.show();
  EXPECT_FALSE(plot.isHidden());
  ASSERT_TRUE(plot.painterInputs().points);
  // Ninety minutes fit in the two-hour window, so all 91 samples become points.
  EXPECT_EQ(plot.painterInputs().points->size(), 91u);
  plot.grab().save(common::testing::snapshotDir() + "/mag_direction_plot_view.png");
  QLabel* value = nullptr;
  for (QLabel* label : plot.findChildren<QLabel*>()) {
    // The label is found by its tooltip, which holds the full value even when the visible text is
    // cut.
    if (label->toolTip() == magDirectionHeaderValue(config)) value = label;
  }
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->text(), magDirectionHeaderValue(config)) << "room for the whole value";
  plot.resize(170, 230);
  EXPECT_TRUE(value->text().endsWith(QChar(0x2026))) << "one line cut with an ellipsis";

  // Only the longitudes are cut to three; the 91 latitudes left do not make up for them.
  config.lon.resize(3);
  MagDirectionPlot empty(config);
  EXPECT_TRUE(empty.isHidden()) << "three samples are too few";
  EXPECT_FALSE(empty.painterInputs().points);
}

}  // namespace
}  // namespace orvane::weather
