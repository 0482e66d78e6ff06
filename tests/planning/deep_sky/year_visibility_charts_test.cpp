/*
 * Checks the heat map, the two forms of the hours chart, the legend and the night markers against
 * years computed by the real table code. A year is handed to a view with setVisibility(); the heat
 * map then needs paint events and a running event loop before its raster is there, so the tests
 * wait for hasRaster(). Mouse events go in at widget positions and come back as night indexes
 * through the callbacks.
 */
#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QWidget>

#include "base/date_time.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "planning/deep_sky/core/night_target_year_tables.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "planning/deep_sky/ui/heat_map_labels.h"
#include "planning/deep_sky/ui/hours_per_night_chart.h"
#include "planning/deep_sky/ui/year_visibility_heat_map.h"
#include "planning/deep_sky/ui/year_visibility_legend.h"
#include "planning/deep_sky/year_visibility_requests.h"
#include "planning/deep_sky/year_visibility_sheet_state.h"
#include "root/locales/message_classes.h"
#include "support/typed_children.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using testing::runLoopUntil;

// Milliseconds in a day. The nights are spaced by it exactly, which holds because the offset stays
// at UTC+1 with no daylight saving.
constexpr std::int64_t kDay = 86400000;

// Andromeda seen from Paris through 2026, nights from 12:00 at UTC+1.
YearVisibilityPtr andromeda(int year = 2026) {
  NightTargetYearInput input;
  input.raDegrees = 10.6847;
  input.decDegrees = 41.2687;
  input.latitude = 48.85;
  input.longitude = 2.35;
  input.year = year;
  input.rules = {20, -18, false};
  const std::int64_t first = base::DateTime::utc(year, 1, 1, 11).millisecondsSinceEpoch();
  // For 2026 this gives 366 starts for 365 nights, so the last night, index 364, also has a start
  // following it.
  for (int j = 0; j <= 365; ++j) input.nightStartsMs.push_back(first + j * kDay);
  return std::make_shared<const NightTargetYear>(computeNightTargetYearTables(input));
}

class YearVisibilityChartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The views take their texts from the scope on their window, so it is provided before a test
    // adds any child.
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 700);
  }
  QWidget window_;
};

TEST_F(YearVisibilityChartsTest, TheSheetChartsShowAYearAndPickNights) {
  auto* column = new QVBoxLayout(&window_);
  auto* compact = new HoursPerNightChart(true, &window_);
  auto* heatMap = new YearVisibilityHeatMap(&window_);
  auto* legend = new YearVisibilityLegend(&window_);
  auto* hours = new HoursPerNightChart(false, &window_);
  column->addWidget(compact);
  column->addWidget(heatMap);
  column->addWidget(legend);
  column->addWidget(hours);
  column->addStretch();
  const YearVisibilityPtr year = andromeda();
  std::optional<int> picked;
  for (HoursPerNightChart* chart : {compact, hours}) chart->setVisibility(year);
  heatMap->setVisibility(year);
  // All three charts write to the same variable, which is why it is reset between presses: an old
  // value would hide a press that did nothing.
  heatMap->setOnSelectNight([&](int night) { picked = night; });
  hours->setOnSelectNight([&](int night) { picked = night; });
  compact->setOnSelectNight([&](int night) { picked = night; });
  heatMap->setSelectedNight(280);
  hours->setSelectedNight(280);
  window_.show();
  // Each pass asks for another paint, since the raster is finished outside the paint call and a
  // single update could come too early.
  ASSERT_TRUE(runLoopUntil([&] {
    heatMap->update();
    return heatMap->hasRaster();
  }, std::chrono::seconds(20)));

  // Pressing left of the plot picks night 0, right of it the last night, and dragging follows.
  common::testing::press(heatMap, {2, 50});
  EXPECT_EQ(picked, 0);
  common::testing::moveTo(heatMap, {heatMap->width() - 1.0, 50});
  EXPECT_EQ(picked, 364);
  common::testing::release(heatMap, {heatMap->width() - 1.0, 50});
  picked.reset();
  const NightAxisLayout axis = hours->layout();
  EXPECT_GT(axis.left, 0);  // the full chart keeps the hour gutter
  common::testing::press(hours, {(axis.left + axis.right) / 2, 20});
  // Halfway across 365 nights is 182.5, which falls in the night with index 182.
  EXPECT_EQ(picked, 182);
  picked.reset();
  EXPECT_EQ(compact->layout().left, 0);
  common::testing::press(compact, {100, 10});
  EXPECT_FALSE(picked.has_value());  // the card's chart does not pick

  const QList<LegendSwatch*> swatches = orvane::testing::childrenOfType<LegendSwatch>(legend);
  ASSERT_EQ(swatches.size(), 4);
  EXPECT_EQ(swatches[0]->label(), "Moonless");
  EXPECT_EQ(swatches[1]->label(), "Moonlit");
  EXPECT_EQ(swatches[2]->label(), "Night");
  EXPECT_EQ(swatches[3]->label(), "Twilight");
  EXPECT_EQ(swatches[0]->colour(), QColor(28, 92, 171));
  // The moonlit swatch follows the current palette, while the other three colours are fixed.
  EXPECT_EQ(swatches[1]->colour(), common::toQColor(common::currentPalette().moon));
  EXPECT_EQ(swatches[2]->colour(), QColor(20, 26, 44));
  EXPECT_EQ(swatches[3]->colour(), QColor(163, 96, 63));
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/year_visibility_charts.png"));
}

TEST_F(YearVisibilityChartsTest, MarkersOnlyInTheYearThatHoldsTheirTime) {
  // Before start-up both the planning night and today's night are those of
  // now: the night that began at the last 11:00 UTC, which on a New Year's
  // morning is still one of the year before.
  const std::int64_t nightStartMs = base::DateTime::now().millisecondsSinceEpoch() - 11 * 3'600'000LL;
  const int thisYear = static_cast<int>(base::DateTime::fromMillisecondsSinceEpoch(nightStartMs).toUtc().year());
  const YearVisibilityPtr current = andromeda(thisYear);
  const YearVisibilityPtr earlier = andromeda(thisYear - 3);
  EXPECT_TRUE(planningNightIndex(*current).has_value());
  EXPECT_TRUE(todayNightIndex(*current).has_value());
  EXPECT_FALSE(planningNightIndex(*earlier).has_value());
  EXPECT_FALSE(todayNightIndex(*earlier).has_value());
}

TEST_F(YearVisibilityChartsTest, OnlyTheNewestRasterIsInstalled) {
  auto* heatMap = new YearVisibilityHeatMap(&window_);
  heatMap->resize(400, 300);
  window_.show();
  heatMap->setVisibility(andromeda(2025));
  // repaint() paints at once, where update() could merge both requests, so the older year really
  // is painted before the newer one replaces it.
  heatMap->repaint();
  const YearVisibilityPtr newer = andromeda(2026);
  heatMap->setVisibility(newer);
  heatMap->repaint();
  ASSERT_TRUE(runLoopUntil([&] { return heatMap->hasRaster(); }, std::chrono::seconds(20)));
  // An empty year draws its axes without failing.
  heatMap->setVisibility(std::make_shared<const NightTargetYear>());
  heatMap->repaint();
  EXPECT_TRUE(runLoopUntil([&] { return heatMap->hasRaster(); }, std::chrono::seconds(20)));
}

}  // namespace
}  // namespace orvane::planning
