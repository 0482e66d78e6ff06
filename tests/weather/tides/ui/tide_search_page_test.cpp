/*
 * Tests the tide search page as a front-page card and as a panel, from the fake sources through
 * the page state to its texts, hit list, map group and day chart. Opening a page loads the tide
 * and runs a search, so fake answers must be in place before open(). Results arrive through the
 * event loop and through queued microtasks, and the waits here serve both. The last tests cover
 * the day chart: which days it can show, how a touch becomes a time, and how that time moves the
 * planning context, which in turn moves the chart.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/widgets/cards/card_controls.h"
#include "map/state/tide_map_group.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_port_fill.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "weather/tides/ports.h"
#include "weather/tides/tide_search_session_updates.h"
#include "weather/tides/tide_search_test_sources.h"
#include "weather/tides/tide_station_lists.h"
#include "weather/tides/ui/tide_hit_list.h"
#include "weather/tides/ui/tide_search_day_chart.h"
#include "weather/tides/ui/tide_search_page.h"
#include "weather/tides/ui/tide_search_view_support.h"

namespace orvane::weather {
namespace {

using namespace orvane::weather::tidetest;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// The session and the map group are shared by the whole process, so both are cleared before a test
// opens a page.
class TideSearchPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tideSearchSession().resetForTesting();
    // Passing the current owner clears the group whoever published it last.
    map::publishTideMapGroup(map::tideMapGroupOwner(), nullptr);
  }
  void TearDown() override {
    // Queued deliveries run first, so that they cannot touch the session after it has been reset.
    platform::drainMicrotasks();
    resetTideStationListsForTesting();
    tideSearchSession().resetForTesting();
  }
  // Returns a page at rest. Microtasks are drained inside the condition because a delivery may be
  // what ends a load or starts the search, and once more afterwards for changes that the last step
  // queued. The window is the parent, but the returned pointer goes first and takes the page out
  // of it.
  std::unique_ptr<TideSearchPage> open(bool panel) {
    auto page = std::make_unique<TideSearchPage>(panel, 1.0, &english.window, fake.sources());
    EXPECT_TRUE(runLoopUntil([&] {
      platform::drainMicrotasks();
      return !page->state().loading() && !page->state().searching();
    }));
    platform::drainMicrotasks();
    return page;
  }
  // Must come before open(), which reads the station lists.
  void withStation() {
    TideStation station = stationAt("9447130", TideProvider::noaa, 47.6026, -122.3393);
    station.name = "Seattle";
    station.region = "WA";
    fake.lists.insert_or_assign(TideProvider::noaa, answerOf(std::vector<TideStation>{station}));
  }

  FakeSources fake;
  EnglishWindow english;
};

TEST_F(TideSearchPageTest, TheLocationLineNamesTheStationOrTheCoastalPoint) {
  withStation();
  auto page = open(false);
  // The data belongs where the station's answer says: at the planning place here.
  EXPECT_EQ(page->locationLineText(), QStringLiteral("Tide Station: Seattle, WA · 0.0 km away"));
  EXPECT_EQ(page->summaryText(), QStringLiteral("Stations · 0.50 m · Golden hour · 90 days"));
  // The model as the source: the coastal point of the station's data.
  runTask(page->state().selectTideSearchSource(TideSource::global));
  platform::drainMicrotasks();
  EXPECT_EQ(page->locationLineText().left(32), QStringLiteral("Coastal point: 47.5000, -122.500"));
  // The search window belongs to the stations, so the model's summary leaves it out.
  EXPECT_EQ(page->summaryText(), QStringLiteral("Model · 0.50 m · Golden hour"));
  runTask(page->state().selectTideSearchSource(TideSource::noaa));
  platform::drainMicrotasks();
  EXPECT_EQ(page->locationLineText().left(13), QStringLiteral("Tide Station:"));
  saveSnapshot(*page, "tide_search_page_station", 400, 760);
}

TEST_F(TideSearchPageTest, TheSummaryWritesTheTideConditionAndTheWindow) {
  withStation();
  auto page = open(true);
  const struct {
    TideTargetMode mode;
    std::optional<double> threshold;
    int days;
    const char* summary;
  } cases[] = {
      {TideTargetMode::any, std::nullopt, 30, "Stations · Any · Golden hour · 30 days"},
      {TideTargetMode::low, 0.3, 365, "Stations · Low ≤ 0.30 m · Golden hour · 1 yr"},
      {TideTargetMode::high, std::nullopt, 90, "Stations · High · Golden hour · 90 days"},
      {TideTargetMode::high, 1.75, 90, "Stations · High ≥ 1.75 m · Golden hour · 90 days"},
  };
  for (const auto& c : cases) {
    updateTideSearchSession([&](TideSearchSession& s) {
      s.mode = c.mode;
      s.threshold = c.threshold;
      s.noaaDays = c.days;
    });
    // The summary is read with no drain after the update, so it has to reflect the session as it
    // stands. A mode without a threshold is named alone, and 365 days are written as 1 yr.
    EXPECT_EQ(page->summaryText(), QString::fromUtf8(c.summary));
  }
}

TEST_F(TideSearchPageTest, OnlyThePanelPublishesItsPointAndWithdrawsItOnlyWhileItOwnsIt) {
  withStation();
  {
    // The inner scope destroys the card before the panel opens, so that the two never compete for
    // the map group.
    auto card = open(false);
    EXPECT_EQ(map::tideMapGroup().value(), nullptr) << "the front-page card publishes nothing";
  }
  auto panel = open(true);
  const auto group = map::tideMapGroup().value();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->kind, map::TideMapKind::station);
  // The key joins the provider and the station id.
  EXPECT_EQ(group->focus.key, "noaa:9447130");
  EXPECT_EQ(group->focus.label, "Seattle");
  EXPECT_FALSE(group->points.empty());
  // The model: the coastal point alone.
  runTask(panel->state().selectTideSearchSource(TideSource::global));
  const auto model = map::tideMapGroup().value();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->kind, map::TideMapKind::model);
  EXPECT_EQ(model->focus.key, "model");
  EXPECT_EQ(model->focus.label, "Coastal point");
  EXPECT_TRUE(model->points.empty());
  // Another view published since: closing the panel leaves its group.
  int other = 0;
  map::publishTideMapGroup(&other, std::make_shared<map::TideMapGroup>());
  panel.reset();
  EXPECT_EQ(map::tideMapGroupOwner(), &other);
  // The local is about to go out of scope, and its address must not stay behind as the owner.
  map::publishTideMapGroup(&other, nullptr);
}

TEST_F(TideSearchPageTest, ThePanelShowsTheShareOfItsResultsThatItsHeightFactorAsks) {
  auto card = open(false);
  EXPECT_EQ(card->resultsBox(), nullptr);
  EXPECT_EQ(card->summaryPill(), nullptr) << "the card shows the form itself";
  auto panel = open(true);
  ASSERT_NE(panel->resultsBox(), nullptr);
  EXPECT_EQ(panel->form(), nullptr) << "the panel's form is in its sheet";
  const int full = panel->resultsBox()->height();
  EXPECT_GE(full, 360);
  const struct {
    double factor;
    double share;
  } cases[] = {{0.5, 0.5}, {0, 0}, {1, 1}, {1.4, 1}};
  for (const auto& c : cases) {
    // The share is held between 0 and 1, so 1.4 shows the full height. Halves round up: a full
    // height of 361 at 0.5 gives 180.5, hence 181 pixels.
    panel->setHeightFactor(c.factor);
    EXPECT_EQ(panel->resultsBox()->height(), static_cast<int>(std::lround(full * c.share))) << c.factor;
  }
}

TEST_F(TideSearchPageTest, TheBellAddsAReminderAtTheHitsTime) {
  std::vector<base::DateTime> reminders;
  // Stands in for the reminder action while this scope lasts and records the times it receives. It
  // is declared before the page, so it is still filled when the page goes away.
  orvane::testing::ScopedPortFill<TideCardsRemindersPort> fill{
      tideCardsRemindersPort, [&](TideCardsRemindersPort& port) {
        port.addExtremeReminder = [&](QWidget*, base::DateTime time) { reminders.push_back(time); };
      }};
  fake.hits = {{.time = at(2, 6), .height = 0.5, .kind = TideHitKind::rising},
               {.time = at(3, 7), .height = 0.5, .kind = TideHitKind::falling}};
  auto page = open(false);
  ASSERT_FALSE(page->hitList()->isHidden());
  // Rows count from 0, so this is the hit of June 3 at 07:00.
  page->hitList()->tapBell(1);
  ASSERT_EQ(reminders.size(), 1u);
  EXPECT_EQ(reminders[0].millisecondsSinceEpoch(), at(3, 7).millisecondsSinceEpoch());
  // A tap on the row selects the hit; a selection in the list is not revealed.
  page->hitList()->tapRow(0);
  platform::drainMicrotasks();
  EXPECT_EQ(tideSearchSession().selectedIndex, 0);
  EXPECT_FALSE(page->state().revealIndex());
  saveSnapshot(*page, "tide_search_page_hits", 400, 560);
}

TEST_F(TideSearchPageTest, NoHitsSayTheWindowHasNone) {
  // Emptied before open(), because the search runs while the page opens.
  fake.hits.clear();
  auto page = open(false);
  EXPECT_FALSE(page->noHitsText()->isHidden());
  EXPECT_TRUE(page->hitList()->isHidden());
  EXPECT_EQ(page->noHitsText()->text(), QStringLiteral("No matching times in this window."));
}

TEST_F(TideSearchPageTest, WhileTheTideLoadsTheCardShowsItsSpinnerUnlessASearchHasRun) {
  fake.holdModel();
  // Built directly: open() waits for the load to end, and the held model would keep it waiting.
  auto card = std::make_unique<TideSearchPage>(false, 1.0, &english.window, fake.sources());
  platform::drainMicrotasks();
  ASSERT_TRUE(card->state().loading());
  EXPECT_EQ(card->shownState(), QStringLiteral("loading"));
  EXPECT_TRUE(card->unavailableText()->isHidden());
  saveSnapshot(*card, "tide_search_page_loading", 400, 200);
  // A finished search shows its results while the tide loads again.
  fake.release();
  ASSERT_TRUE(runLoopUntil([&] {
    platform::drainMicrotasks();
    return !card->state().loading() && !card->state().searching();
  }));
  ASSERT_TRUE(tideSearchSession().searched);
  fake.holdModel();
  // A new pinned value starts another load at once, while the finished search keeps the results on
  // screen.
  fake.pinned.setValue(fake.pinned.value() + 1);
  ASSERT_TRUE(card->state().loading());
  EXPECT_EQ(card->shownState(), QStringLiteral("content"));
  fake.release();
  // The released load is allowed to finish, so that nothing is in flight when the card is
  // destroyed.
  ASSERT_TRUE(runLoopUntil([&] {
    platform::drainMicrotasks();
    return !card->state().loading() && !card->state().searching();
  }));
}

TEST_F(TideSearchPageTest, TheDayChartCoversTheWholeDayOrNothing) {
  // Days are cut at midnight in the device zone, so the zone is fixed before anything asks for a
  // day.
  orvane::testing::ScopedTimeZone zone("UTC");
  auto page = open(false);
  // Whole days inside the series only (the device zone here is UTC); the
  // series runs from June 1 00:00 for 48 hours.
  const std::optional<TideChartWindow> first = TideSearchDayChart::shownDay(page->state(), at(1, 12));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->start.millisecondsSinceEpoch(), at(1, 0).millisecondsSinceEpoch());
  EXPECT_EQ(first->end.millisecondsSinceEpoch(), at(2, 0).millisecondsSinceEpoch());
  EXPECT_FALSE(TideSearchDayChart::shownDay(page->state(), at(3, 12)));
  // June 2 would need the series to reach June 3, 00:00, one hour past its last sample; June 1 is
  // covered because June 2, 00:00 is in it.
  EXPECT_FALSE(TideSearchDayChart::shownDay(page->state(), at(2, 12))) << "the series ends at June 2, 23:00";
}

// The plot starts 30 pixels from the left and ends 8 before the right edge, so a width of 438
// leaves 400. A touch at 230 is (230 - 30) / 400, half the day. Touches outside the plot are held
// at its ends, and a width of 38 or less leaves no plot and so no time.
TEST_F(TideSearchPageTest, ATouchMapsThePlotBetweenTheLabelsAndTheRightMarginOntoTheDay) {
  const TideChartWindow day{at(1, 0), at(2, 0)};
  const std::int64_t start = at(1, 0).millisecondsSinceEpoch();
  constexpr std::int64_t kDay = 24LL * 3600 * 1000;
  const struct {
    double x;
    double width;
    std::optional<std::int64_t> offset;  // ms after the day's start; none: no change
  } cases[] = {
      {30, 438, 0},
      {10, 438, 0},            // on the height labels: the day's start
      {0, 438, 0},
      {230, 438, kDay / 2},
      {434, 438, kDay},        // in the right margin: the next midnight
      {500, 438, kDay},
      {31, 438, 216'000},      // 1/400 of the day
      {30.5, 39, 43'200'000},  // one pixel of plot: half a pixel is half the day
      {30 + 1.0 / 3, 41, 9'600'000},
      {30 + 2.0 / 3, 41, 19'200'000},
      {30 + 1e-7, 41, 3},      // 2.88 ms rounds to the nearest millisecond
      {20, 38, std::nullopt},  // no plot width: nothing happens
      {20, 30, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<base::DateTime> time = TideSearchDayChart::scrubTideDayTime(day, c.x, c.width);
    ASSERT_EQ(time.has_value(), c.offset.has_value()) << c.x << " of " << c.width;
    // The expected values are exact milliseconds: 1/3 of a pixel in a plot of 3 is 1/9 of the day,
    // 9,600,000 ms, and a truncated floating-point result could fall one short.
    if (c.offset) EXPECT_EQ(time->millisecondsSinceEpoch(), start + *c.offset) << c.x << " of " << c.width;
  }
}

TEST_F(TideSearchPageTest, TheStripShowsThePlanningDayAndTouchesMoveThePlanningTime) {
  orvane::testing::ScopedTimeZone zone("UTC");
  common::markHomeScreenStateCreated();
  common::PlanningContext& context = common::PlanningContext::instance();
  context.applyPlanningTime(at(1, 12));
  // Three days from June 1, 06:00: June 1 is not covered whole.
  fake.modelAnswer->value.series.clear();
  // 73 hourly samples end on June 4 at 06:00, so only June 2 and June 3 are covered from midnight
  // to midnight.
  for (int h = 0; h <= 72; ++h) {
    fake.modelAnswer->value.series.push_back({at(1, 6).add(base::Duration::hours(h)), 1.0 + std::sin(h / 2.0)});
  }
  auto page = open(true);
  auto* strip = dynamic_cast<TideSearchDayChart*>(page->findChild<QWidget*>(QStringLiteral("tideSearchDayChart")));
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(strip->day()) << "the series starts at 06:00 of the planning day";
  EXPECT_TRUE(strip->isHidden());

  // A planning time on another day moves the strip to that day.
  context.applyPlanningTime(at(2, 15));
  ASSERT_TRUE(runLoopUntil([&] { return strip->day().has_value(); }));
  EXPECT_EQ(strip->day()->start.millisecondsSinceEpoch(), at(2, 0).millisecondsSinceEpoch());
  EXPECT_EQ(strip->day()->end.millisecondsSinceEpoch(), at(3, 0).millisecondsSinceEpoch());
  EXPECT_FALSE(strip->isHidden());

  strip->resize(400, TideSearchDayChart::kHeight);
  // x = 10 lies left of the plot, so the time is held at the start of the day shown.
  strip->scrubTideDay(10, strip->width());
  EXPECT_EQ(context.clock().pinnedTime()->millisecondsSinceEpoch(), at(2, 0).millisecondsSinceEpoch());
  ASSERT_TRUE(runLoopUntil([&] { return strip->day().has_value(); }));
  // Here 396 of 400 lies in the right margin, past the plot's end at 392, so the time becomes the
  // end of June 2, which is midnight of June 3.
  strip->scrubTideDay(strip->width() - 4, strip->width(), false);
  EXPECT_EQ(context.clock().pinnedTime()->millisecondsSinceEpoch(), at(3, 0).millisecondsSinceEpoch());
  // The next midnight belongs to the next day, which the strip then shows.
  ASSERT_TRUE(runLoopUntil([&] {
    return strip->day() && strip->day()->start.millisecondsSinceEpoch() == at(3, 0).millisecondsSinceEpoch();
  }));
  // A planning day that the series leaves before its end shows nothing.
  context.applyPlanningTime(at(4, 1));
  ASSERT_TRUE(runLoopUntil([&] { return !strip->day().has_value(); }));
  // TearDown does not touch the planning time, so the test releases it itself.
  context.clearPlanningTime();
}

}  // namespace
}  // namespace orvane::weather
