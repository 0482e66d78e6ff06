/*
 * Checks the hourly weather grids from three sides: how one grid's scroll position follows the
 * other's, how column widths and row heights come from font metrics, and which rows a table lists.
 * The layout tests measure the same fonts they pass in, so their expected sizes are formulas over
 * those measurements, not fixed pixels. The row tests share a fixture whose window carries the
 * English messages and whose hour list feeds every table. They compare row names first, then
 * heights against the table's own metrics.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QScrollBar>
#include <cmath>
#include <limits>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "weather/range_planner/ui/grid_scroll_sync.h"
#include "weather/range_planner/ui/hourly_grid_metrics.h"
#include "weather/range_planner/ui/range_hour_table.h"

namespace orvane::weather {
namespace {

// Copies the application theme's font and sets its size in pixels, so the size does not go through
// the screen's DPI as a point size would. The weight is cast straight to the Qt enum, where 400 is
// normal and 700 is bold.
QFont pixelFont(int px, int weight) {
  QFont font = platform::ui::Theme::application().font();
  font.setPixelSize(px);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// Counts up from 18 without wrapping at midnight: 3 gives 18, 19, 20 and 40 runs on to 57. The
// labels are only text to measure, and all of them here have two digits.
std::vector<QString> hourLabels(int count) {
  std::vector<QString> out;
  for (int i = 0; i < count; ++i) out.push_back(QString::number(18 + i));
  return out;
}

TEST(FollowedScrollOffsetTest, TheFollowerMovesFromHalfAPixelAndStopsAtItsEnd) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double leader, follower, followerMax;
    std::optional<double> expected;
  };
  // The target is clamped to 0..followerMax before it is compared with the follower. Leader 800
  // with a maximum of 300 therefore moves a follower at 100 to 300, but leaves one already at 300
  // alone, although the raw gap is 500. Gaps of 0.3 and 0.4 give no move, 0.6 does; exactly 0.5 is
  // not among the cases. A NaN follower position has no usable gap, and the leader's 50 is taken.
  for (const Case& c : {Case{0.3, 0, 500, std::nullopt}, Case{0.6, 0, 500, 0.6}, Case{120, 120.4, 500, std::nullopt},
                        Case{800, 100, 300, 300.0}, Case{800, 300, 300, std::nullopt}, Case{-20, 10, 300, 0.0},
                        Case{50, nan, 300, 50.0}}) {
    EXPECT_EQ(followedScrollOffset(c.leader, c.follower, c.followerMax), c.expected)
        << c.leader << " → " << c.follower << " of " << c.followerMax;
  }
}

TEST(GridScrollSyncTest, ScrollingOneGridMovesTheOtherWithinItsRange) {
  QScrollBar upper(Qt::Horizontal);
  QScrollBar lower(Qt::Horizontal);
  // The ranges differ on purpose: 800 is reachable below but not above, which forces the clamp to
  // show.
  upper.setRange(0, 300);
  lower.setRange(0, 1000);
  GridScrollSync sync;
  sync.attach(&upper, &lower);
  // Qt emits valueChanged during setValue, so the other bar has already moved when the next line
  // reads it. If the upper bar's move to 300 were passed back, the lower one would drop from 800
  // to 300.
  lower.setValue(800);
  EXPECT_EQ(upper.value(), 300) << "to the upper grid's end, not beyond";
  EXPECT_EQ(lower.value(), 800) << "the follower's move does not echo back";
  upper.setValue(120);
  EXPECT_EQ(lower.value(), 120);
  // The flag must be down again once a move is finished.
  EXPECT_FALSE(sync.syncing());
  sync.detach();
  lower.setValue(10);
  EXPECT_EQ(upper.value(), 120) << "detached grids scroll alone";
}

// Covers both sides of the column rule: an equal share of the free width while that is wide
// enough, otherwise a minimum taken from the content.
TEST(HourlyGridMetricsTest, ColumnsSpreadOverAShortWindowAndNeverNarrowBelowTheirContent) {
  const QFont label = pixelFont(10, 400);
  const QFont value = pixelFont(13, 700);
  // Here `a` is the line height of the label font and `d` that of the value font. Measuring them
  // at run time keeps the expectations valid whichever font the machine supplies.
  const double a = QFontMetricsF(label).height();
  const double d = QFontMetricsF(value).height();
  const HourlyGridMetrics three = computeHourlyGridMetrics(label, value, {"Low cloud"}, hourLabels(3), 900);
  // The label column is taken off first and the rest is divided by the number of hours.
  EXPECT_DOUBLE_EQ(three.columnWidth, (900 - three.labelColumnWidth) / 3);
  EXPECT_DOUBLE_EQ(three.hourRowHeight, 1.7 * a);
  EXPECT_DOUBLE_EQ(three.groupHeaderHeight, 1.6 * a);
  EXPECT_DOUBLE_EQ(three.iconRowHeight, 1.9 * d);
  // Temperature and wind rows hold one line of each font plus 10 pixels, whereas the other rows
  // scale a single line height.
  EXPECT_DOUBLE_EQ(three.temperatureRowHeight, d + a + 10);
  EXPECT_DOUBLE_EQ(three.windRowHeight, d + a + 10);
  EXPECT_DOUBLE_EQ(three.percentRowHeight, 1.75 * d);
  EXPECT_DOUBLE_EQ(three.cloudBaseRowHeight, 1.9 * a);
  EXPECT_GE(three.labelColumnWidth, QFontMetricsF(label).horizontalAdvance("Low cloud") + 8);

  // Forty hours do not fit: each column keeps the width of its widest content.
  const HourlyGridMetrics many = computeHourlyGridMetrics(label, value, {}, hourLabels(40), 400);
  // An equal share would be under 400 / 40 = 10 pixels, so the minimum applies: the width of
  // "-88°" in the value font plus 12, but at least 40.
  EXPECT_DOUBLE_EQ(many.columnWidth, std::max(40.0, QFontMetricsF(value).horizontalAdvance("-88°") + 12));
  // A single hour divides the free width by one.
  const HourlyGridMetrics one = computeHourlyGridMetrics(label, value, {}, hourLabels(1), 400);
  EXPECT_DOUBLE_EQ(one.columnWidth, 400 - one.labelColumnWidth);
}

TEST(HourlyGridMetricsTest, AVeryLongLabelIsCutTo28PercentAndTheRowsMakeRoomForTwoLines) {
  const QFont label = pixelFont(10, 400);
  const QFont value = pixelFont(13, 700);
  const double a = QFontMetricsF(label).height();
  const double d = QFontMetricsF(value).height();
  const QString longLabel = QString("Niederschlagswahrscheinlichkeit der nächsten Stunden");
  const HourlyGridMetrics m = computeHourlyGridMetrics(label, value, {longLabel}, hourLabels(6), 400);
  // The cap is a share of the window plus 8 pixels, here 112 + 8 = 120. A label that fitted within
  // 112 pixels would not reach this branch, hence the very long text.
  EXPECT_DOUBLE_EQ(m.labelColumnWidth, 0.28 * 400 + 8);
  // One more label line than the 1.6 lines expected for the short label.
  EXPECT_DOUBLE_EQ(m.groupHeaderHeight, 2.6 * a);
  // The percent row grows only if two label lines plus 6 pixels need more than its usual 1.75
  // value lines.
  EXPECT_DOUBLE_EQ(m.percentRowHeight, std::max(1.75 * d, 2 * a + 6));
}

TEST(PercentCellLookTest, OpacityAndInkFollowTheValue) {
  struct Case {
    std::optional<double> value;
    double opacity;
    PercentCellInk ink;
    const char* text;
  };
  // Opacity rises linearly from 0.08 at 0 % to 0.9 at 100 %, so 50 gives 0.08 + 0.82 * 0.5 = 0.49.
  // Values outside the range are clamped first: 130 looks like 100 and -5 like 0. The text is
  // rounded but the ink uses the unrounded value, which is why 0.6 and 1 both read "1" while only
  // 0.6 is dim. A missing value gets a dash and no fill.
  for (const Case& c : {Case{100, 0.9, PercentCellInk::dark, "100"}, Case{50, 0.49, PercentCellInk::text, "50"},
                        Case{0, 0.08, PercentCellInk::dim, "0"}, Case{0.6, 0.08492, PercentCellInk::dim, "1"},
                        Case{1, 0.0882, PercentCellInk::text, "1"}, Case{130, 0.9, PercentCellInk::dark, "100"},
                        Case{-5, 0.08, PercentCellInk::dim, "0"}, Case{std::nullopt, 0, PercentCellInk::dim, "–"}}) {
    const PercentCellLook look = percentCellLook(c.value);
    // Only labels a failure message; -1 stands for the missing value.
    const double shown = c.value.value_or(-1);
    EXPECT_NEAR(look.opacity, c.opacity, 1e-9) << shown;
    EXPECT_EQ(look.ink, c.ink) << shown;
    EXPECT_EQ(look.text, QString::fromUtf8(c.text)) << shown;
  }
  // The dark ink starts above an opacity of 0.5, at 51.22 %: 51.3 % gives 0.50066, 51.2 % 0.49984.
  EXPECT_EQ(percentCellLook(51.3).ink, PercentCellInk::dark);
  EXPECT_EQ(percentCellLook(51.2).ink, PercentCellInk::text);
}

// Supplies four hours, 20:00 to 23:00, with cloud cover 0, 20, 40 and 60, and a window that holds
// the localization scope. Tests pass that window to each table they build; the tables are locals
// of the test body and are gone before TearDown destroys it.
class HourlyGridRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    window = std::make_unique<QWidget>();
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    for (int j = 0; j < 4; ++j) {
      ForecastHour h;
      h.localTime = base::DateTime::local(2026, 7, 4, 20 + j);
      h.cloudTotal = 20.0 * j;
      hours->push_back(h);
    }
  }
  void TearDown() override {
    window.reset();
    // Drained after the window is gone, so that microtasks queued up to and during its destruction
    // run here and do not spill into the next test.
    platform::drainMicrotasks();
  }
  // Every series gets its own copy of the same hours, so tables differ only by the models. An
  // empty model name marks the plain forecast, which produces no header rows.
  ModelHourSeries series(std::optional<std::string> model) const {
    ModelHourSeries s;
    s.model = std::move(model);
    for (const ForecastHour& h : *hours) s.hours.emplace_back(h);
    return s;
  }
  std::vector<std::pair<QString, bool>> namesAndSeparators(const RangeHourTable& table) const {
    std::vector<std::pair<QString, bool>> out;
    for (const RangeHourTable::Row& row : table.rows()) out.emplace_back(row.name, row.separator);
    return out;
  }

  std::unique_ptr<QWidget> window;
  // Created with the fixture, before SetUp fills it; the tables receive this same shared list.
  std::shared_ptr<std::vector<ForecastHour>> hours = std::make_shared<std::vector<ForecastHour>>();
};

TEST_F(HourlyGridRowsTest, ComparisonRepeatsEveryMetricPerModelUnderAHeader) {
  const RangeHourTable single({.upper = true, .hours = hours, .series = {series(std::nullopt)}, .width = 400},
                              window.get());
  using Rows = std::vector<std::pair<QString, bool>>;
  EXPECT_EQ(namesAndSeparators(single),
            (Rows{{"hours", false}, {"daylight", false}, {"weather", false}, {"temperature", false}, {"wind", false}}));
  const HourlyGridMetrics& m = single.metrics();
  EXPECT_DOUBLE_EQ(single.rows()[0].height, m.hourRowHeight);
  EXPECT_DOUBLE_EQ(single.rows()[1].height, 5);
  EXPECT_DOUBLE_EQ(single.rows()[2].height, m.iconRowHeight);
  EXPECT_DOUBLE_EQ(single.rows()[3].height, m.temperatureRowHeight);
  EXPECT_DOUBLE_EQ(single.rows()[4].height, m.windRowHeight);

  const std::vector<ModelHourSeries> three = {series("gfs_seamless"), series("icon_seamless"), series("ecmwf_ifs025")};
  const RangeHourTable upper({.upper = true, .hours = hours, .series = three, .width = 400}, window.get());
  // Hours and daylight appear once at the top, then each metric adds a header and three model
  // rows: 2 + 3 * 4 = 14.
  Rows expected = {{"hours", false}, {"daylight", false}};
  for (const char* metric : {"weather", "temperature", "wind"}) {
    expected.emplace_back(QString(metric) + "_header", true);
    for (int i = 0; i < 3; ++i) expected.emplace_back(metric, false);
  }
  EXPECT_EQ(namesAndSeparators(upper), expected);
  EXPECT_DOUBLE_EQ(upper.rows()[2].height, upper.metrics().groupHeaderHeight);

  const RangeHourTable lower({.upper = false, .hours = hours, .series = three, .width = 400}, window.get());
  ASSERT_EQ(lower.rows().size(), 20u);  // five cover rows, each a header and three models
  // Four rows per metric put the fifth metric's header at index 4 * 4 = 16 and its first model at
  // 17.
  EXPECT_EQ(lower.rows()[16].name, "precipitation_header");
  EXPECT_DOUBLE_EQ(lower.rows()[17].height, lower.metrics().percentRowHeight);

  // One model alone is a comparison grid too.
  const RangeHourTable model({.upper = false, .hours = hours, .series = {series("gfs_seamless")}, .width = 400},
                             window.get());
  // Five metrics with a header and one model row each. Naming the model is what brings the headers
  // in, not the number of series.
  EXPECT_EQ(model.rows().size(), 10u);
  // Overhead headers: a separator from the second model on.
  const RangeHourTable overhead(
      {.upper = false, .hours = hours, .series = three, .overhead = true, .width = 400}, window.get());
  // Here the rows are grouped by model instead of by metric: three rows for each of three models,
  // with the headers at 0, 3 and 6.
  ASSERT_EQ(overhead.rows().size(), 9u);
  EXPECT_EQ((std::vector<bool>{overhead.rows()[0].separator, overhead.rows()[3].separator, overhead.rows()[6].separator}),
            (std::vector<bool>{false, true, true}));
  EXPECT_DOUBLE_EQ(overhead.rows()[1].height, 168);
  EXPECT_DOUBLE_EQ(overhead.rows()[2].height, overhead.metrics().cloudBaseRowHeight);
}

}  // namespace
}  // namespace orvane::weather
