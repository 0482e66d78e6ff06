#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/date_time_panel.h"
#include "home/shell/core/date_panel_targets.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"

namespace orvane::root {
namespace {

// The date-time panel of the started app, opened and folded by dragging its
// handle, and the tiles of its ephemeris page tapped as the user taps them.
class EphemerisTilePanelPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 900}; }

  void SetUp() override {
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
    // Past the splash, on the home page.
    ASSERT_TRUE(orvane::testing::runLoopUntil([this] {
      settle();
      return dynamic_cast<home::HomeSideSplit*>(currentPage()) != nullptr && page() != nullptr &&
             page()->isVisible();
    }, std::chrono::seconds(30)));
  }
  void TearDown() override {
    if (page() != nullptr) page()->model().closeTool();
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    orvane::testing::AppStartTest::TearDown();
  }

  home::DateTimePanel* panel() const {
    return dynamic_cast<home::DateTimePanel*>(view->findChild<QWidget*>(QStringLiteral("home.datetime")));
  }
  planning::EphemerisPage* page() const {
    return view ? view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris")) : nullptr;
  }
  double step() const { return home::TimeSliderState::instance().scaleStep(); }

  // Drags `grip` (the handle when none) by `dy` pixels in slow steps. The
  // pointer moves over the window while the grip moves with the panel, as
  // under a finger.
  void dragHandle(int dy, QWidget* grip = nullptr) {
    if (grip == nullptr) grip = panel()->handleArea();
    const QPoint from = grip->mapTo(view.get(), grip->rect().center());
    QTest::mousePress(grip, Qt::LeftButton, {}, grip->mapFrom(view.get(), from));
    constexpr int kMoves = 12;
    for (int i = 1; i <= kMoves; ++i) {
      QTest::mouseMove(grip, grip->mapFrom(view.get(), from + QPoint(0, dy * i / kMoves)), 40);
      settle();
    }
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFrom(view.get(), from + QPoint(0, dy)), 40);
    settle();
  }
};

TEST_F(EphemerisTilePanelPathTest, DraggingTheHandleSettlesOnTheStopsOfTheTabs) {
  ASSERT_NE(panel(), nullptr);
  ASSERT_NE(page(), nullptr);
  ASSERT_EQ(step(), 4) << "the panel starts folded";
  // Up past fully open: the panel rests fully open, where the tiles show.
  dragHandle(-static_cast<int>(4.5 * home::kDatePanelLevelStep));
  EXPECT_EQ(step(), 0);
  EXPECT_GT(page()->height(), 100) << "the tabs are shown";
  snapshot("ephemeris_tiles_dragged_open");
  // A short drag down settles back on the nearest stop of the tabs (0, 2, 3, 4).
  dragHandle(static_cast<int>(0.6 * home::kDatePanelLevelStep));
  EXPECT_EQ(step(), 0);
  // Past the middle to the next stop: folded to the tabs' rest, then on up.
  dragHandle(static_cast<int>(1.3 * home::kDatePanelLevelStep));
  EXPECT_EQ(step(), 2);
  dragHandle(-static_cast<int>(1.2 * home::kDatePanelLevelStep));
  EXPECT_EQ(step(), 0) << "a drag from the rest opens the panel fully, never stopping half way";
  // The time row takes vertical drags like the handle.
  dragHandle(static_cast<int>(4.5 * home::kDatePanelLevelStep), panel()->timeRowBox());
  EXPECT_EQ(step(), 4);
  dragHandle(-static_cast<int>(4.5 * home::kDatePanelLevelStep), panel()->timeRowBox());
  EXPECT_EQ(step(), 0);
}

TEST_F(EphemerisTilePanelPathTest, ATileTappedInTheOpenPanelShowsWhatItOpened) {
  struct Case {
    const char* tile;
    int tab;
  };
  const Case cases[] = {
      {"ephemeris.astro.eclipses", 0},
      {"ephemeris.astro.meteors", 0},
      {"ephemeris.weather.forecast", 4},
  };
  ASSERT_NE(page(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    dragHandle(-static_cast<int>(4.5 * home::kDatePanelLevelStep));
    ASSERT_EQ(step(), 0);
    planning::EphemerisPage* shown = page();
    QTest::mouseClick(shown->tabBar()->button(c.tab), Qt::LeftButton);
    settle();
    auto* tile = shown->findChild<QWidget*>(QString::fromUtf8(c.tile));
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->isVisible());
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    settle();
    ASSERT_NE(shown->toolFrame(), nullptr) << "the tile opens its tool in the panel";
    EXPECT_EQ(step(), 0) << "the panel stays open";
    EXPECT_GT(shown->height(), 100) << "and shows the tool";
    snapshot((std::string("ephemeris_tile_opened_") + c.tile).c_str());
    // Folded to the tool's rest by a drag, which hides it, and open again.
    dragHandle(static_cast<int>(1.3 * home::kDatePanelLevelStep));
    EXPECT_EQ(step(), 2);
    EXPECT_LE(shown->height(), 4);
    dragHandle(-static_cast<int>(1.3 * home::kDatePanelLevelStep));
    EXPECT_EQ(step(), 0);
    EXPECT_GT(shown->height(), 100);
    planning::EphemerisSlots::instance().runHeaderClose();
    settle();
    EXPECT_EQ(shown->toolFrame(), nullptr);
    dragHandle(static_cast<int>(4.5 * home::kDatePanelLevelStep));
    ASSERT_EQ(step(), 4);
  }
}

}  // namespace
}  // namespace orvane::root
