// The fullscreen playback clock and button over a real page.
#include "viewfinder/page/ui/playback_overlay.h"

#include <QTest>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/viewfinder_page_actions.h"
#include "viewfinder/page/ui/viewfinder_playback.h"
#include "viewfinder_page_sheet_fixture.h"

namespace orvane::viewfinder {
namespace {

// Adds the mountain's elevation tile to the page fixture and makes sure that neither a running
// playback nor a set planning time passes on to the next test.
class PlaybackOverlayTest : public testing::ViewfinderPageSheetTest {
 protected:
  void SetUp() override {
    ViewfinderPageSheetTest::SetUp();
    orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 8);
  }
  void TearDown() override {
    // Playback is stopped while the page still exists and before the planning time is cleared, so
    // it cannot move that time again. The page is null if a test ended before opening it.
    if (page != nullptr) setPlaying(*page, false);
    common::context::PlanningContext::instance().applyPlanningTime(std::nullopt);
    ViewfinderPageSheetTest::TearDown();
  }
};

TEST_F(PlaybackOverlayTest, InFullscreenTheClockShowsThePlanningTimeAndTheButtonPlaysAndResets) {
  // A Monday noon (UTC): a Monday in any zone within eleven hours.
  common::context::PlanningContext::instance().applyPlanningTime(base::DateTime::utc(2026, 3, 2, 12));
  openPage(common::GeoPoint{46.5, 8.45});
  PlaybackClockLabel* clock = playbackClockOf(*page);
  PlaybackButton* button = playbackButtonOf(*page);
  ASSERT_NE(clock, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(clock->isVisible()) << "only in fullscreen";
  EXPECT_FALSE(button->isVisible());

  enterFullscreen(*page);
  relayout();
  ASSERT_TRUE(clock->isVisible());
  ASSERT_TRUE(button->isVisible());
  EXPECT_TRUE(clock->dateText().contains("Mon")) << clock->dateText().toStdString();
  const QString noon = clock->clockText();
  EXPECT_FALSE(noon.isEmpty());
  common::context::PlanningContext::instance().applyPlanningTime(base::DateTime::utc(2026, 3, 2, 15, 30));
  relayout();
  EXPECT_NE(clock->clockText(), noon) << "the clock follows the planning time";
  EXPECT_EQ(button->size(), QSize(150, 150));
  // QRectF keeps the exact middle; QRect's integer centre would round 74.5 down for a 150 px side.
  EXPECT_EQ(QRectF(button->geometry()).center(), QRectF(page->rect()).center());

  // A tap plays, with the reset button below; the button shows plainly for 0.9 s.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(75, 75));
  EXPECT_TRUE(page->state().playbackRunning);
  EXPECT_TRUE(page->state().playbackControlsShown);
  EXPECT_TRUE(button->playing());
  // The reset button adds 46 px below the 150 px square, so the click at (75, 75) still meets the
  // play button.
  EXPECT_EQ(button->size(), QSize(150, 196));
  ASSERT_NE(button->resetButton(), nullptr);
  EXPECT_EQ(button->resetButton()->toolTip(), "Reset");
  snapshot("playback_overlay_playing");
  // Ten seconds is the limit for a slow machine, not the expected time: the wait ends as soon as
  // the controls fade from the state.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page->state().playbackControlsShown; }, 10000));

  // Reset stops and returns the planning time to where play started.
  const std::optional<std::int64_t> anchor = page->state().playAnchorMs;
  ASSERT_TRUE(anchor);
  QTest::mouseClick(button->resetButton(), Qt::LeftButton, {}, QPoint(21, 21));
  EXPECT_FALSE(page->state().playbackRunning);
  relayout();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch() == *anchor;
      },
      10000));
  EXPECT_EQ(button->size(), QSize(150, 150));
  // The reset button goes away with the playback, so a pointer to it must not be kept across a
  // reset.
  EXPECT_EQ(button->resetButton(), nullptr);
}

TEST_F(PlaybackOverlayTest, GoingBackEndsThePlaybackBeforeTheOpenerCloses) {
  // Empty until the close callback runs, which tells a callback that was never called from one
  // that found playback stopped.
  std::optional<bool> playingAtClose;
  ViewfinderConfiguration params{.key = "vr"};
  // Reads the state inside the callback, because a check after goBack could not show which of the
  // two came first.
  params.callbacks.close = [this, &playingAtClose] { playingAtClose = page->state().playbackRunning; };
  openPage(common::GeoPoint{46.5, 8.45}, std::move(params));
  setPlaying(*page, true);
  ASSERT_TRUE(page->state().playbackRunning);
  page->goBack();
  ASSERT_TRUE(playingAtClose);
  EXPECT_FALSE(*playingAtClose);
}

}  // namespace
}  // namespace orvane::viewfinder
