/*
 * Drives the tour overlay by hand: a test writes a highlight into the shared run and moves a
 * manual clock, then reads the pulse and the arrow's motion back from the overlay. The first
 * highlight creates the pulse, which is kept for later ones until the overlay is deleted.
 */
#include "home/tour/ui/feature_tour_overlay.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <memory>

#include "common/widgets/test_messages.h"
#include "common/widgets/view_test_support.h"
#include "home/tour/feature_tour.h"
#include "platform/ui/animation_preference.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::home {
namespace {

using namespace std::chrono_literals;

class FeatureTourOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(600, 400);
    // A key without a text comes back as itself, so texts can be compared by their keys.
    common::testing::provideTestMessages(&window, common::testing::MissingKey::kEchoKey);
    overlay = new FeatureTourOverlay(run, [] {}, &window);
    overlay->setGeometry(window.rect());
    window.show();
  }

  // Members are destroyed in reverse order, so the window deletes its overlay while the run and
  // the clock still exist. The QPointer turns null by itself when a test deletes the overlay
  // earlier.
  platform::ui::ManualAnimationClock clock;
  std::shared_ptr<FeatureTour> run = std::make_shared<FeatureTour>();
  QWidget window;
  QPointer<FeatureTourOverlay> overlay;
};

TEST_F(FeatureTourOverlayTest, ClosedBeforeAnyHighlightItHasNoPulseToRelease) {
  EXPECT_EQ(overlay->pulse(), nullptr);
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/feature_tour_overlay_idle.png"));
  delete overlay;
  // A tick still registered for the deleted overlay would fire here.
  clock.advance(2s);
  EXPECT_EQ(overlay, nullptr);
}

TEST_F(FeatureTourOverlayTest, TheFirstHighlightStartsAPulseThatRunsOutAndBack) {
  run->highlight.setValue(QRect(window.mapToGlobal(QPoint(200, 150)), QSize(120, 60)));
  const platform::ui::Animation* pulse = overlay->pulse();
  ASSERT_NE(pulse, nullptr);
  // One way takes 700 ms: 350 is on the way out, 700 the far end, 1050 on the way back, 1400 the
  // start again and 1750 the second way out.
  clock.advance(350ms);
  EXPECT_GT(pulse->value(), 0.0);
  EXPECT_LT(pulse->value(), 1.0);
  clock.advance(350ms);
  EXPECT_DOUBLE_EQ(pulse->value(), 1.0);
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/feature_tour_overlay_highlight.png"));
  clock.advance(350ms);
  EXPECT_EQ(pulse->status(), platform::ui::AnimationStatus::reverse);
  clock.advance(350ms);
  EXPECT_DOUBLE_EQ(pulse->value(), 0.0);
  clock.advance(350ms);
  EXPECT_EQ(pulse->status(), platform::ui::AnimationStatus::forward);

  // Between highlights the same pulse is kept for the next one.
  run->highlight.setValue(std::nullopt);
  run->highlight.setValue(QRect(window.mapToGlobal(QPoint(10, 10)), QSize(40, 40)));
  EXPECT_EQ(overlay->pulse(), pulse);

  // Closed mid-run: nothing of the pulse fires afterwards.
  delete overlay;
  clock.advance(2s);
  // The run outlives the overlay, so this change must no longer reach it.
  run->highlight.setValue(std::nullopt);
}

TEST_F(FeatureTourOverlayTest, WithoutAnimationsTheArrowStandsStillAtSixtyPercent) {
  run->highlight.setValue(QRect(window.mapToGlobal(QPoint(200, 150)), QSize(40, 40)));
  clock.advance(350ms);
  const double moving = overlay->pointerMotion();
  EXPECT_GT(moving, 0.0);
  EXPECT_LT(moving, 1.0);
  clock.advance(100ms);
  EXPECT_NE(overlay->pointerMotion(), moving) << "the arrow moves with the pulse";
  platform::ui::setPlatformDisablesAnimations(true);
  // The clock goes on through 450, 700 and 950 ms, across the pulse's turning point, and the arrow
  // must not follow.
  for (int step = 0; step < 3; ++step) {
    EXPECT_DOUBLE_EQ(overlay->pointerMotion(), 0.6);
    clock.advance(250ms);
  }
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/feature_tour_overlay_still.png"));
  // The setting is not part of the overlay, so it is put back for the tests that follow.
  platform::ui::setPlatformDisablesAnimations(false);
}

TEST_F(FeatureTourOverlayTest, TheEndButtonIsAnnouncedAndTippedAsEndTour) {
  QWidget* end = overlay->closeButton();
  EXPECT_EQ(end->toolTip(), "fi_tour_end");
  EXPECT_EQ(end->accessibleName(), "fi_tour_end");
}

}  // namespace
}  // namespace orvane::home
