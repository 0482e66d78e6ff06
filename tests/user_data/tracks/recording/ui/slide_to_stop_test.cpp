/*
 * Drives the slide control at two levels. The state tests call SlideToStopState directly with
 * offsets and a track width, which covers clamping, arming and the release decision without a
 * widget. The view tests send mouse events to a SlideToStop in a window and count its two
 * callbacks. There the delayed reset and the easing follow a clock that the test moves, so a test
 * must advance or settle it before it reads the result.
 */
#include "user_data/tracks/recording/ui/slide_to_stop.h"

#include <gtest/gtest.h>

#include "user_data/tracks/recording/ui/recording_ui_fixture.h"

namespace orvane::user_data {
namespace {

using State = SlideToStopState;

TEST(SlideToStopStateTest, TravelAndProgressFollowTheWidth) {
  EXPECT_DOUBLE_EQ(State::travel(400), 150);  // (400 - 76 - 24) / 2
  State state;
  state.dragUpdate(-75, 400);
  EXPECT_DOUBLE_EQ(state.progress(400), 0.5);
  // Beyond the travel the thumb stops at the end of the track.
  state.dragUpdate(-500, 400);
  EXPECT_DOUBLE_EQ(state.offset(), -150);
  EXPECT_DOUBLE_EQ(state.progress(400), 1.0);
  // 900 exceeds the 300 px between the two ends, so the thumb reaches the right end even from the
  // left one.
  state.dragUpdate(900, 400);
  EXPECT_DOUBLE_EQ(state.offset(), 150);
}

// Release positions as a share of the travel (150 px on a 400 px track):
// arming needs more than 72 %, a release at 72 % or more runs the action.
TEST(SlideToStopStateTest, ReleaseThresholdOnBothSides) {
  struct Case {
    double offset;
    bool armedLeft;
    bool armedRight;
    SlideSide side;
  };
  const Case cases[] = {
      {-108, false, false, SlideSide::left},    // exactly 72 %: runs, not shown armed
      {-106.5, false, false, SlideSide::none},  // 71 %
      {-109.5, true, false, SlideSide::left},   // 73 %
      {108, false, false, SlideSide::right},
      {106.5, false, false, SlideSide::none},
      {109.5, false, true, SlideSide::right},
      {-150, true, false, SlideSide::left},
      {0, false, false, SlideSide::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    State state;
    state.dragUpdate(c.offset, 400);
    // The armed flags are read before dragEnd, because a release below the threshold centres the
    // thumb and so loses the offset they depend on.
    EXPECT_EQ(state.leftArmed(400), c.armedLeft);
    EXPECT_EQ(state.rightArmed(400), c.armedRight);
    EXPECT_EQ(state.dragEnd(400), c.side);
    EXPECT_EQ(state.triggered(), c.side != SlideSide::none);
    // A spring back centres the thumb; a triggered thumb stays where it was.
    EXPECT_DOUBLE_EQ(state.offset(), c.side == SlideSide::none ? 0.0 : c.offset);
  }
}

// Cancelling moves the thumb back to the centre but leaves the control triggered; only reset makes
// it usable again.
TEST(SlideToStopStateTest, TriggeredIgnoresDragsUntilResetButNotCancel) {
  State state;
  state.dragUpdate(150, 400);
  ASSERT_EQ(state.dragEnd(400), SlideSide::right);
  state.dragUpdate(-300, 400);
  EXPECT_DOUBLE_EQ(state.offset(), 150);
  // The thumb still stands at 150, the full travel, so it is the triggered flag and not the
  // position that keeps a second release from running the action.
  EXPECT_EQ(state.dragEnd(400), SlideSide::none);
  state.dragCancel();
  EXPECT_DOUBLE_EQ(state.offset(), 0);
  EXPECT_TRUE(state.triggered());
  state.reset();
  EXPECT_FALSE(state.triggered());
}

// 100 px or less leaves no travel: the thumb never moves and nothing runs.
TEST(SlideToStopStateTest, NarrowTrackHasNoTravel) {
  // At 100 the travel is (100 - 76 - 24) / 2 = 0, and at 60 the same sum gives -20. Progress must
  // still be 0, not the result of a division by zero or a negative share.
  for (double width : {100.0, 60.0}) {
    State state;
    state.dragUpdate(-80, width);
    EXPECT_DOUBLE_EQ(state.offset(), 0);
    EXPECT_DOUBLE_EQ(state.progress(width), 0);
    EXPECT_EQ(state.dragEnd(width), SlideSide::none);
  }
  State state;
  state.dragUpdate(-80, 102);  // 1 px of travel
  EXPECT_DOUBLE_EQ(state.offset(), -1);
  EXPECT_EQ(state.dragEnd(102), SlideSide::left);
}

// The labels are inserted as given; the locale chooses only the sentence around them.
TEST(SlideToStopCaptionTest, ChineseForEveryChineseLocaleElseEnglish) {
  const QString english = QStringLiteral("Slide to end recording - left Discard, right Save");
  const QString chinese = QStringLiteral("滑动结束记录 — 向左Discard，向右Save");
  for (const char* locale : {"zh", "zh_Hans", "zh_Hant", "zh_TW"}) {
    EXPECT_EQ(slideToStopCaption(QString::fromLatin1(locale), "Discard", "Save"), chinese) << locale;
  }
  for (const char* locale : {"en", "ja", "de_CH", "ko"}) {
    EXPECT_EQ(slideToStopCaption(QString::fromLatin1(locale), "Discard", "Save"), english) << locale;
  }
}

class SlideToStopViewTest : public testing::RecordingUiTest {
 protected:
  void SetUp() override {
    RecordingUiTest::SetUp();
    slide = new SlideToStop("Discard", "Save", [this] { ++lefts; }, [this] { ++rights; }, &window);
    slide->setGeometry(0, 0, 400, slide->heightForWidth(400));
    window.show();
  }
  // 38 is half the 76 px thumb. The point is worked out anew from the current thumbLeft, so a
  // press lands on the thumb wherever it has moved.
  QPointF thumbCentre() const { return {slide->thumbLeft() + 38, slide->trackRect().center().y()}; }

  SlideToStop* slide = nullptr;
  int lefts = 0;
  int rights = 0;
};

TEST_F(SlideToStopViewTest, DragToTheRightEndRunsRightOnceAndResetsAfterTheDelay) {
  drag(slide, thumbCentre(), {200, 0});
  EXPECT_EQ(rights, 1);
  EXPECT_EQ(lefts, 0);
  EXPECT_TRUE(slide->state().triggered());
  // Within the 450 ms a second drag neither moves the thumb nor runs again.
  clock.advance(std::chrono::milliseconds(400));
  const double left = slide->thumbLeft();
  drag(slide, thumbCentre(), {-300, 0});
  EXPECT_EQ(lefts, 0);
  EXPECT_EQ(rights, 1);
  EXPECT_DOUBLE_EQ(slide->thumbLeft(), left);
  // 400 + 60 = 460 ms, just past the delay of 450 ms.
  clock.advance(std::chrono::milliseconds(60));
  EXPECT_FALSE(slide->state().triggered());
  EXPECT_DOUBLE_EQ(slide->state().offset(), 0);
  // The thumb eases back to the centre over 180 ms.
  clock.settle();
  EXPECT_DOUBLE_EQ(slide->thumbLeft(), (400 - 76) / 2.0);
}

TEST_F(SlideToStopViewTest, ShortDragSpringsBackAndTapDoesNothing) {
  drag(slide, thumbCentre(), {-100, 0});  // 67 % of the travel
  EXPECT_EQ(lefts, 0);
  EXPECT_DOUBLE_EQ(slide->state().offset(), 0);
  // The state's offset is 0 at once, while thumbLeft follows the animation and lags behind it.
  EXPECT_LT(slide->thumbLeft(), (400 - 76) / 2.0);  // still on its way back
  clock.settle();
  EXPECT_DOUBLE_EQ(slide->thumbLeft(), (400 - 76) / 2.0);
  click(slide, thumbCentre());
  // One left action in total shows that the tap before it ran nothing and did not block this drag.
  drag(slide, thumbCentre(), {-400, 0});
  EXPECT_EQ(lefts, 1);
  EXPECT_EQ(rights, 0);
}

TEST_F(SlideToStopViewTest, DragFromTheCaptionDoesNotMoveTheThumb) {
  // x = 200 is the thumb's own centre column, so only the height of the press keeps it off the
  // thumb.
  drag(slide, {200, 4}, {200, 0});
  EXPECT_EQ(rights, 0);
  EXPECT_DOUBLE_EQ(slide->state().offset(), 0);
}

TEST_F(SlideToStopViewTest, HiddenWhileDraggingCancelsWithoutAction) {
  drag(slide, thumbCentre(), {200, 0}, /*release=*/false);
  EXPECT_DOUBLE_EQ(slide->state().offset(), State::travel(400));
  slide->hide();
  EXPECT_EQ(rights, 0);
  EXPECT_DOUBLE_EQ(slide->state().offset(), 0);
}

TEST_F(SlideToStopViewTest, ResetAfterTheControlIsGoneIsDropped) {
  drag(slide, thumbCentre(), {-200, 0});
  ASSERT_EQ(lefts, 1);
  delete slide;
  // Deleting the child also takes it out of its parent window, which therefore does not delete it
  // again.
  slide = nullptr;
  clock.advance(std::chrono::milliseconds(500));  // would crash on a dangling reset
  SUCCEED();
}

TEST_F(SlideToStopViewTest, CaptionFollowsTheLocaleOfItsWindow) {
  EXPECT_EQ(slide->caption(), QStringLiteral("Slide to end recording - left Discard, right Save"));
  provideLocale("zh_Hant");
  EXPECT_TRUE(slide->caption().startsWith(QStringLiteral("滑动结束记录 — 向左")));
  grabTo(slide, "slide_to_stop_zh");
}

TEST_F(SlideToStopViewTest, ArmedStatesArePainted) {
  grabTo(slide, "slide_to_stop_idle");
  // 130 of 150 px is 87 %, past the 72 % needed to arm.
  drag(slide, thumbCentre(), {130, 0}, /*release=*/false);
  EXPECT_TRUE(slide->state().rightArmed(400));
  grabTo(slide, "slide_to_stop_right_armed");
  mouse(slide, QEvent::MouseButtonRelease, thumbCentre());
  EXPECT_EQ(rights, 1);
}

}  // namespace
}  // namespace orvane::user_data
