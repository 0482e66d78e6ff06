/*
 * Exercises the tide search form against a page state fed by fake sources. The form reads the page
 * and the process-wide search session, and its chips and sliders write back to that session, so
 * the tests change one side and look at the other. Session changes reach the form through queued
 * microtasks: a test has to call settle() after an update before it looks at the rows. The session
 * is reset around each test so that no mode, threshold or source carries over.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "common/widgets/cards/card_controls.h"
#include "platform/core/microtask_queue.h"
#include "support/task_runner.h"
#include "weather/tides/tide_search_session_updates.h"
#include "weather/tides/tide_search_test_sources.h"
#include "weather/tides/ui/tide_choice_chip.h"
#include "weather/tides/ui/tide_search_form.h"
#include "weather/tides/ui/tide_search_view_support.h"

namespace orvane::weather {
namespace {

using namespace orvane::weather::tidetest;
using orvane::testing::runLoopUntil;

// The fake sources and the window are members, so they outlive the pages and forms that the test
// bodies create.
class TideSearchFormTest : public ::testing::Test {
 protected:
  void SetUp() override { tideSearchSession().resetForTesting(); }
  void TearDown() override { tideSearchSession().resetForTesting(); }

  // A loaded page, with a station when asked.
  std::unique_ptr<TideSearchPageState> loadedPage(bool withStation) {
    if (withStation) {
      fake.lists.insert_or_assign(TideProvider::noaa, answerOf(std::vector<TideStation>{stationAt("s", TideProvider::noaa, 47.61, -122.3)}));
    }
    // The form takes this state by reference, so a test must keep the returned pointer alive for
    // longer than its form.
    auto page = std::make_unique<TideSearchPageState>(false, 1.0, fake.sources());
    page->text = keyText;
    page->init();
    // The first load is followed by a search, so both flags must be down before the form is in its
    // resting state.
    EXPECT_TRUE(runLoopUntil([&] { return !page->loading() && !page->searching(); }));
    return page;
  }
  // Lets the session deliver its pending change.
  void settle() { platform::drainMicrotasks(); }

  FakeSources fake;
  EnglishWindow english;
};

TEST_F(TideSearchFormTest, RowsFollowTheStationTheSourceAndTheMode) {
  // With no station there is nothing to choose between, so neither the source row nor the window
  // row shows.
  const auto noStation = loadedPage(false);
  {
    TideSearchForm form(*noStation, {}, &english.window);
    EXPECT_TRUE(form.sourceRow()->isHidden());
    EXPECT_TRUE(form.windowRow()->isHidden());
  }
  const auto page = loadedPage(true);
  TideSearchForm form(*page, {}, &english.window);
  EXPECT_FALSE(form.sourceRow()->isHidden());
  EXPECT_FALSE(form.windowRow()->isHidden());
  saveSnapshot(form, "tide_search_form_custom");

  // Modes: which rows show.
  const struct {
    TideTargetMode mode;
    bool threshold, custom;
  } modes[] = {{TideTargetMode::any, false, false},
               {TideTargetMode::low, true, false},
               {TideTargetMode::high, true, false},
               {TideTargetMode::custom, false, true}};
  for (const auto& c : modes) {
    // The rows change only once the session has delivered the update, hence settle() before each
    // look.
    updateTideSearchSession([&](TideSearchSession& s) { s.mode = c.mode; });
    settle();
    EXPECT_EQ(!form.thresholdRow()->isHidden(), c.threshold) << static_cast<int>(c.mode);
    EXPECT_EQ(!form.customRow()->isHidden(), c.custom) << static_cast<int>(c.mode);
    EXPECT_EQ(!form.directionRow()->isHidden(), c.custom) << static_cast<int>(c.mode);
  }
  // The threshold's title: at least for high waters, at most for low ones.
  updateTideSearchSession([](TideSearchSession& s) { s.mode = TideTargetMode::low; });
  settle();
  EXPECT_EQ(form.thresholdTitle()->text(), QStringLiteral("At most"));
  updateTideSearchSession([](TideSearchSession& s) { s.mode = TideTargetMode::high; });
  settle();
  EXPECT_EQ(form.thresholdTitle()->text(), QStringLiteral("At least"));
  saveSnapshot(form, "tide_search_form_high");

  // The model as source hides the window; back to stations shows it.
  form.sourceRow()->chips()[1]->click();
  ASSERT_TRUE(runLoopUntil([&] { return tideSearchSession().source == TideSource::global && !page->loading(); }));
  settle();
  EXPECT_TRUE(form.windowRow()->isHidden());
  form.sourceRow()->chips()[0]->click();
  ASSERT_TRUE(runLoopUntil([&] { return tideSearchSession().source == TideSource::noaa && !page->loading(); }));
  settle();
  EXPECT_FALSE(form.windowRow()->isHidden());
}

TEST_F(TideSearchFormTest, SlidersRunOverTheRangeAndClampWhatTheyShow) {
  // A slider needs a range with some width: when the top is not above the bottom, the top becomes
  // the bottom plus 1, so 0.4 to 0.2 turns into 0.4 to 1.4.
  EXPECT_EQ(TideSearchForm::sliderRange(0.4, 0.4), std::make_pair(0.4, 1.4));
  EXPECT_EQ(TideSearchForm::sliderRange(0.4, 0.2), std::make_pair(0.4, 1.4));
  EXPECT_EQ(TideSearchForm::sliderRange(-0.2, 2.5), std::make_pair(-0.2, 2.5));

  const auto page = loadedPage(true);
  // A stored target above the range: shown at the top, written as it is.
  TideSearchData data = tideAt(47.6, -122.3);
  data.extremes = {{at(1, 3), 2.5, true}, {at(1, 9), 0.0, false}};
  ASSERT_TRUE(page->applyTideSearchData(answerOf(data)));
  // Written before the form is built, so no delivery is needed for the form to see it.
  tideSearchSession().targetHeight = 3.2;
  TideSearchForm form(*page, {}, &english.window);
  EXPECT_EQ(form.targetSlider()->minimum(), 0);
  // Slider steps are hundredths of a metre: the extremes 0.0 and 2.5 give 0 to 250. The stored 3.2
  // would be 320 and is held at 250, while the text keeps the true value.
  EXPECT_EQ(form.targetSlider()->maximum(), 250);
  EXPECT_EQ(form.targetSlider()->value(), 250);
  EXPECT_EQ(form.targetText()->text(), QStringLiteral("3.20 m"));
  // Moving it stores the value rounded to two decimals.
  form.targetSlider()->setValue(123);
  EXPECT_DOUBLE_EQ(tideSearchSession().targetHeight, 1.23);

  // Without a threshold the slider of high waters rests at the bottom, of low ones at the top.
  updateTideSearchSession([](TideSearchSession& s) {
    s.mode = TideTargetMode::high;
    s.threshold.reset();
  });
  settle();
  // Each resting place is the end that excludes nothing in the range: at least 0.0 m for high
  // waters, at most 2.5 m for low ones.
  EXPECT_EQ(form.thresholdSlider()->value(), 0);
  EXPECT_TRUE(form.thresholdAnyChip()->isSelected());
  EXPECT_TRUE(form.thresholdText()->isHidden());
  updateTideSearchSession([](TideSearchSession& s) { s.mode = TideTargetMode::low; });
  settle();
  EXPECT_EQ(form.thresholdSlider()->value(), 250);
  // Moving the slider is itself the choice of a threshold: 140 stores 1.40 m and takes the
  // selection off the chip that stands for no threshold.
  form.thresholdSlider()->setValue(140);
  settle();
  EXPECT_EQ(tideSearchSession().threshold, 1.4);
  EXPECT_FALSE(form.thresholdAnyChip()->isSelected());
  EXPECT_EQ(form.thresholdText()->text(), QStringLiteral("1.40 m"));
  form.thresholdAnyChip()->click();
  EXPECT_FALSE(tideSearchSession().threshold);
}

TEST_F(TideSearchFormTest, ChipsAlwaysActAndSearchWaitsForLoadsAndSearches) {
  const auto page = loadedPage(true);
  int searches = 0;
  TideSearchForm form(*page, [&] { ++searches; }, &english.window);
  EXPECT_TRUE(form.searchButton()->isEnabled());
  // The chip already selected still calls its action: the session is told again.
  const std::int64_t before = tideSearchSession().deliveredRevision();
  TideChoiceChip* custom = form.tideRow()->chips()[3];
  ASSERT_TRUE(custom->isSelected());
  custom->click();
  ASSERT_TRUE(runLoopUntil([&] { return tideSearchSession().deliveredRevision() > before; }));
  form.searchButton()->click();
  EXPECT_EQ(searches, 1);

  // A window change searches: the button waits meanwhile.
  fake.stationAnswer = failureOf(FetchOutcome::timeout);
  form.windowRow()->chips()[2]->click();
  EXPECT_EQ(tideSearchSession().noaaDays, 365);
  ASSERT_TRUE(runLoopUntil([&] { return !page->searching(); }));
  // A failed search must release the button too, or the user could not try again.
  EXPECT_TRUE(form.searchButton()->isEnabled());
  // The fetch asks for one day more than the window of 365.
  EXPECT_EQ(fake.stationFetches.back().second, 366);
  EXPECT_TRUE(page->loadFailed());
}

TEST_F(TideSearchFormTest, TheSearchButtonIsOffWhileThePageLoads) {
  // init() is left out on purpose here: a new page state counts as loading until its first load
  // has ended.
  auto page = std::make_unique<TideSearchPageState>(false, 1.0, fake.sources());
  TideSearchForm form(*page, {}, &english.window);
  EXPECT_TRUE(page->loading());
  EXPECT_FALSE(form.searchButton()->isEnabled());
  saveSnapshot(form, "tide_search_form_loading");
}

}  // namespace
}  // namespace orvane::weather
