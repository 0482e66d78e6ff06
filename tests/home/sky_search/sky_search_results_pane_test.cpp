#include "home/sky_search/ui/sky_search_results_pane.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/sky_search/controlled_sky_search_engine.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::home {
namespace {

using testing::resultAt;
using testing::utc;

const common::SkyFraming kFraming{180, 20, true, 10, 5, true};

class SkySearchResultsPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 420);
    new QVBoxLayout(&window_);
    SkySearchEnvironment env;
    env.searchRegion = [this](SkyRegionSearchRequest r) { return engine_.search(std::move(r)); };
    env.planningPlace = [] { return common::GeoPoint{47.37, 8.54}; };
    env.zoneRevision = [] { return std::int64_t{1}; };
    env.yearStart = [](int year) { return utc(year, 1, 1); };
    env.now = [] { return utc(2026, 6, 1); };
    env.setPlanningTime = [this](const base::DateTime&) { ++reviews_; };
    env.sunMoonStateAt = [](const base::ZonedDateTime&, double, double) {
      return SunMoonDaySummary{.moonAltitude = 20, .moonAzimuth = 180, .moonPhaseAngle = 90, .sunAltitude = -30};
    };
    service_ = std::make_unique<SkySearchService>(std::move(env));
    pane_ = new SkySearchResultsPane(*service_, &window_,
                                     [this](const QWidget*, std::vector<int> indices) -> QCoro::Task<std::vector<int>> {
                                       asked_.push_back(indices);
                                       co_return co_await saving_;
                                     });
    window_.layout()->addWidget(pane_);
    window_.show();
  }
  void TearDown() override {
    delete pane_;
    service_.reset();
    engine_.finishAll();
  }
  void settle() { orvane::testing::runLoopFor(std::chrono::milliseconds(20)); }
  // A finished one-year search with four results.
  void search(SkySearchTarget target) {
    service_->startSkySearch("en", target, kFraming);
    settle();
    engine_.finish(engine_.calls.size() - 1, {resultAt(utc(2026, 3, 1, 19)), resultAt(utc(2026, 4, 1, 22)),
                                              resultAt(utc(2026, 5, 1, 23)), resultAt(utc(2026, 7, 1, 21))});
    settle();
  }
  void look(const char* snapshot) {
    settle();
    EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/" + snapshot + ".png"));
  }

  QWidget window_;
  testing::ControlledEngine engine_;
  std::unique_ptr<SkySearchService> service_;
  SkySearchResultsPane* pane_ = nullptr;
  platform::Completer<std::vector<int>> saving_;
  std::vector<std::vector<int>> asked_;
  int reviews_ = 0;
};

TEST_F(SkySearchResultsPaneTest, ShowsNothingWithoutATargetAndTheColumnTitlesOnlyForCards) {
  settle();
  EXPECT_FALSE(pane_->isVisibleTo(&window_)) << "no target: not even an empty header";
  const struct {
    SkySearchTarget target;
    std::size_t columns;
  } cases[] = {{SkySearchTarget::sun, 2}, {SkySearchTarget::moon, 4}, {SkySearchTarget::sky, 0}};
  for (const auto& c : cases) {
    search(c.target);
    SCOPED_TRACE(static_cast<int>(c.target));
    EXPECT_TRUE(pane_->isVisibleTo(&window_));
    EXPECT_EQ(pane_->rowResults().size(), 4u);
    EXPECT_EQ(pane_->columnHeader() != nullptr, c.columns > 0) << "a sky search has metric values but no titles";
    if (pane_->columnHeader()) EXPECT_EQ(pane_->columnHeader()->row()->cells().size(), c.columns);
    EXPECT_EQ(pane_->rowOf(0)->isCard(), c.columns > 0);
  }
  look("sky_search_results_sky");
}

TEST_F(SkySearchResultsPaneTest, ARunWithYearsLeftEndsInAProgressRow) {
  service_->setSkySearchYears(2026, 2027);
  service_->startSkySearch("en", SkySearchTarget::moon, kFraming);
  settle();
  engine_.finish(0, {resultAt(utc(2026, 3, 1, 19)), resultAt(utc(2026, 4, 1, 22))});
  settle();
  ASSERT_TRUE(service_->moreYearsPending());
  EXPECT_TRUE(pane_->progressRowShown());
  EXPECT_EQ(pane_->list()->count(), 3) << "two results and the progress row";
  look("sky_search_results_running");
  engine_.finish(1, {resultAt(utc(2027, 3, 1, 19))});
  settle();
  EXPECT_FALSE(pane_->progressRowShown());
  EXPECT_EQ(pane_->list()->count(), 3);
}

TEST_F(SkySearchResultsPaneTest, ALongPressStartsTheSelectionThatSelectAllFillsAndEmpties) {
  search(SkySearchTarget::moon);
  EXPECT_TRUE(pane_->selectButton()->isVisibleTo(pane_));
  EXPECT_EQ(pane_->selectButton()->toolTip(), "Select Results");
  QWidget* row = pane_->rowOf(1);
  QTest::mousePress(row, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pane_->selectionMode(); }, 5000));
  QTest::mouseRelease(pane_->rowOf(1) ? pane_->rowOf(1) : row, Qt::LeftButton);
  settle();
  EXPECT_EQ(reviews_, 0) << "a long press is no tap";
  EXPECT_EQ(pane_->selection(), (std::vector<int>{1}));
  EXPECT_FALSE(pane_->selectButton()->isVisibleTo(pane_));
  EXPECT_TRUE(pane_->saveButton()->isVisibleTo(pane_));
  EXPECT_EQ(pane_->saveButton()->text(), "Save 1 Plan");
  EXPECT_TRUE(pane_->rowOf(1)->data().highlighted) << "inside the selection, the chosen rows are highlighted";
  look("sky_search_results_selecting");

  // Taps toggle; select all with one missing adds every visible result, with all chosen clears them.
  QTest::mouseClick(pane_->rowOf(3), Qt::LeftButton);
  settle();
  EXPECT_EQ(pane_->selection(), (std::vector<int>{1, 3}));
  EXPECT_EQ(pane_->selectAllButton()->text(), "Select All");
  QTest::mouseClick(pane_->selectAllButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(pane_->selection().size(), 4u);
  EXPECT_EQ(pane_->selectAllButton()->text(), "Clear Selection");
  QTest::mouseClick(pane_->selectAllButton(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(pane_->selection().empty());
  EXPECT_TRUE(pane_->selectionMode());
  EXPECT_FALSE(pane_->saveButton()->isEnabled()) << "nothing to save";
  pane_->toggle(0);
  settle();
  QTest::mouseClick(pane_->leaveButton(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(pane_->selectionMode());
  EXPECT_TRUE(pane_->selection().empty());
  EXPECT_EQ(reviews_, 0);
  QTest::mouseClick(pane_->rowOf(2), Qt::LeftButton);
  EXPECT_EQ(reviews_, 1) << "outside the selection a tap reviews";
}

TEST_F(SkySearchResultsPaneTest, SavingTakesTheSelectionInResultOrderAndIgnoresRowsMeanwhile) {
  search(SkySearchTarget::moon);
  pane_->enterSelectionMode();
  settle();
  pane_->toggle(3);
  pane_->toggle(0);
  pane_->toggle(2);
  settle();
  EXPECT_EQ(pane_->saveButton()->text(), "Save 3 Plans");
  QTest::mouseClick(pane_->saveButton(), Qt::LeftButton);
  settle();
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], (std::vector<int>{0, 2, 3})) << "in result order, not the order chosen";
  EXPECT_TRUE(pane_->busy());
  EXPECT_FALSE(pane_->saveButton()->isEnabled());
  // While saving, taps and long presses do nothing.
  QTest::mouseClick(pane_->rowOf(1), Qt::LeftButton);
  pane_->longPress(1);
  settle();
  EXPECT_EQ(pane_->selection(), (std::vector<int>{3, 0, 2}));
  EXPECT_EQ(reviews_, 0);
  saving_.complete({0, 3});
  settle();
  EXPECT_FALSE(pane_->busy());
  EXPECT_EQ(pane_->selection(), (std::vector<int>{2})) << "the unsaved one stays chosen";
  EXPECT_TRUE(pane_->selectionMode());

  saving_ = {};
  QTest::mouseClick(pane_->saveButton(), Qt::LeftButton);
  settle();
  saving_.complete({2});
  settle();
  EXPECT_FALSE(pane_->selectionMode()) << "everything saved: the selection mode ends";
}

TEST_F(SkySearchResultsPaneTest, ANewRunEndsTheSelectionEvenWithTheSameResults) {
  search(SkySearchTarget::moon);
  pane_->longPress(2);
  settle();
  ASSERT_TRUE(pane_->selectionMode());
  search(SkySearchTarget::moon);
  EXPECT_FALSE(pane_->selectionMode());
  EXPECT_TRUE(pane_->selection().empty());
}

TEST_F(SkySearchResultsPaneTest, ALowHostShowsTheTopOfTheHeaderAndOneRow) {
  search(SkySearchTarget::moon);
  const double needed = pane_->neededHeight();
  EXPECT_DOUBLE_EQ(needed, pane_->estimatedHeaderHeight(true) + pane_->metricRowHeight()) << "cards: the card height";
  EXPECT_GE(pane_->metricRowHeight(), 49.0) << "never below 30 + 19";
  EXPECT_GE(pane_->compactRowHeight(), 49.0) << "never below 48 + 1";
  EXPECT_GT(pane_->estimatedHeaderHeight(true), pane_->estimatedHeaderHeight(false));
  const struct {
    int host;
    int body;
  } cases[] = {{40, int(std::ceil(needed))}, {int(needed) + 100, int(needed) + 100}};
  for (const auto& c : cases) {
    auto* host = new QWidget(&window_);
    pane_->setParent(host);
    pane_->setGeometry(0, 0, 400, c.host);
    pane_->show();
    host->resize(400, c.host);
    host->show();
    settle();
    EXPECT_EQ(pane_->height(), c.host);
    EXPECT_EQ(pane_->body()->height(), c.body) << c.host;
    EXPECT_EQ(pane_->body()->y(), 0) << "its top shown";
    pane_->setParent(&window_);
    delete host;
  }
  search(SkySearchTarget::sky);
  EXPECT_DOUBLE_EQ(pane_->neededHeight(), pane_->estimatedHeaderHeight(false) + pane_->compactRowHeight());
}

TEST(SkySearchResultsPaneScroll, PutsTheRowHalfARowBelowTheTopWithinTheRange) {
  const struct {
    int rowTop, rowHeight, viewport, maxOffset, offset;
  } cases[] = {
      {500, 50, 300, 2000, 475},    // half a row above the row
      {500, 50, 80, 2000, 485},     // under two rows high: centred, (80 - 50) / 2
      {500, 50, 50, 2000, 500},     // no larger than the row: the row at the top
      {10, 50, 300, 2000, 0},       // near the start: 0
      {1990, 50, 300, 1800, 1800},  // near the end: the end of the range
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SkySearchResultsPane::scrollOffsetForRow(c.rowTop, c.rowHeight, c.viewport, c.maxOffset), c.offset)
        << c.rowTop << " " << c.viewport;
  }
}

TEST_F(SkySearchResultsPaneTest, AFinishedRunJumpsToTheNextUpcomingResult) {
  window_.resize(420, 300);
  service_->startSkySearch("en", SkySearchTarget::moon, kFraming);
  settle();
  // Twelve months of 2026; "now" is 1 June, so June's result is the next one.
  std::vector<SkySearchResult> results;
  for (int month = 1; month <= 12; ++month) results.push_back(resultAt(utc(2026, month, 15, 21)));
  engine_.finish(0, results);
  settle();
  ASSERT_EQ(service_->nextUpcomingPosition(), 5);
  QListWidget* list = pane_->list();
  ASSERT_GT(list->verticalScrollBar()->maximum(), 0) << "the list scrolls";
  const QRect row = list->visualItemRect(list->item(5));
  EXPECT_EQ(row.top(), row.height() / 2) << "June's row half a row under the top";
  look("sky_search_results_jumped");
  // The same list again (a filter change) does not jump back.
  list->verticalScrollBar()->setValue(0);
  service_->toggleTimeFilter(SkyTimeFilter::night);
  service_->toggleTimeFilter(SkyTimeFilter::night);
  settle();
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);

  // Reviewing December brings its row into view.
  service_->reviewSkySearchResult((*service_->results())[11], 11);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const QRect december = list->visualItemRect(list->item(11));
        return december.top() >= 0 && december.bottom() <= list->viewport()->height();
      },
      5000));
}

}  // namespace
}  // namespace orvane::home
