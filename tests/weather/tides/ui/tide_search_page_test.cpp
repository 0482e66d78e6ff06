#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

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

class TideSearchPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tideSearchSession().resetForTesting();
    map::publishTideMapGroup(map::tideMapGroupOwner(), nullptr);
  }
  void TearDown() override {
    platform::drainMicrotasks();
    resetTideStationListsForTesting();
    tideSearchSession().resetForTesting();
  }
  std::unique_ptr<TideSearchPage> open(bool panel) {
    auto page = std::make_unique<TideSearchPage>(panel, 1.0, &english.window, fake.sources());
    EXPECT_TRUE(runLoopUntil([&] {
      platform::drainMicrotasks();
      return !page->state().loading() && !page->state().searching();
    }));
    platform::drainMicrotasks();
    return page;
  }
  void withStation() {
    TideStation station = stationAt("9447130", TideProvider::noaa, 47.6026, -122.3393);
    station.name = "Seattle";
    station.region = "WA";
    fake.lists[TideProvider::noaa] = {.value = std::vector<TideStation>{station}};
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
    EXPECT_EQ(page->summaryText(), QString::fromUtf8(c.summary));
  }
}

TEST_F(TideSearchPageTest, OnlyThePanelPublishesItsPointAndWithdrawsItOnlyWhileItOwnsIt) {
  withStation();
  {
    auto card = open(false);
    EXPECT_EQ(map::tideMapGroup().value(), nullptr) << "the front-page card publishes nothing";
  }
  auto panel = open(true);
  const auto group = map::tideMapGroup().value();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->kind, map::TideMapKind::station);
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
    panel->setHeightFactor(c.factor);
    EXPECT_EQ(panel->resultsBox()->height(), static_cast<int>(std::lround(full * c.share))) << c.factor;
  }
}

TEST_F(TideSearchPageTest, TheBellAddsAReminderAtTheHitsTime) {
  std::vector<base::DateTime> reminders;
  orvane::testing::ScopedPortFill<TideCardsRemindersPort> fill{
      tideCardsRemindersPort, [&](TideCardsRemindersPort& port) {
        port.addExtremeReminder = [&](QWidget*, base::DateTime time) { reminders.push_back(time); };
      }};
  fake.hits = {{.time = at(2, 6), .height = 0.5, .kind = TideHitKind::rising},
               {.time = at(3, 7), .height = 0.5, .kind = TideHitKind::falling}};
  auto page = open(false);
  ASSERT_FALSE(page->hitList()->isHidden());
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
  fake.hits.clear();
  auto page = open(false);
  EXPECT_FALSE(page->noHitsText()->isHidden());
  EXPECT_TRUE(page->hitList()->isHidden());
  EXPECT_EQ(page->noHitsText()->text(), QStringLiteral("No matching times in this window."));
}

TEST_F(TideSearchPageTest, TheDayChartCoversTheWholeDayOrNothing) {
  orvane::testing::ScopedTimeZone zone("UTC");
  auto page = open(false);
  // The series runs from June 1 00:00 for 48 hours (UTC).
  const TideChartWindow day{at(1, 0), at(2, 0)};
  EXPECT_EQ(TideSearchDayChart::touchTime(day, 30, 438).millisecondsSinceEpoch(), at(1, 0).millisecondsSinceEpoch());
  EXPECT_EQ(TideSearchDayChart::touchTime(day, 230, 438).millisecondsSinceEpoch(), at(1, 12).millisecondsSinceEpoch());
  EXPECT_EQ(TideSearchDayChart::touchTime(day, 500, 438).millisecondsSinceEpoch(), at(2, 0).millisecondsSinceEpoch());
  EXPECT_EQ(TideSearchDayChart::touchTime(day, 0, 438).millisecondsSinceEpoch(), at(1, 0).millisecondsSinceEpoch());
  // Whole days inside the series only (the device zone here is UTC).
  const std::optional<TideChartWindow> first = TideSearchDayChart::shownDay(page->state(), at(1, 12));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->start.millisecondsSinceEpoch(), at(1, 0).millisecondsSinceEpoch());
  EXPECT_EQ(first->end.millisecondsSinceEpoch(), at(2, 0).millisecondsSinceEpoch());
  EXPECT_FALSE(TideSearchDayChart::shownDay(page->state(), at(3, 12)));
  EXPECT_FALSE(TideSearchDayChart::shownDay(page->state(), at(2, 12))) << "the series ends at June 2, 23:00";
}

}  // namespace
}  // namespace orvane::weather
