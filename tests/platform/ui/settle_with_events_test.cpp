// Settling a view's animations while a real event they wait on is still on
// its way: the settle lets the event loop deliver it, and still fails for an
// animation that never ends.
#include "support/settle_with_events.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <stdexcept>

#include "platform/ui/animation.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::platform::ui {
namespace {

// A turn after another while something loads, as a spinner runs.
struct LoadingTurn {
  explicit LoadingTurn(bool& loading) {
    restart = turn.addStatusListener([this, &loading](AnimationStatus status) {
      if (status != AnimationStatus::completed || !loading) return;
      turn.setValue(0);
      turn.forward();
    });
    turn.forward();
  }
  Animation turn{{.duration = std::chrono::milliseconds(1000)}};
  ListenerHandle restart;
};

TEST(SettleWithEventsTest, AnAnimationWaitingOnAQueuedEventEndsOnceTheLoopDeliversIt) {
  ManualAnimationClock clock;
  bool loading = true;
  LoadingTurn spinner(loading);
  // The answer is queued, as a reply is, and arrives only through the loop.
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&loading] { loading = false; }, Qt::QueuedConnection);
  EXPECT_THROW(clock.settle(), std::runtime_error);
  ASSERT_TRUE(loading);

  orvane::testing::settleWithEvents(clock);
  EXPECT_FALSE(loading);
  EXPECT_FALSE(clock.hasTickers());
}

TEST(SettleWithEventsTest, AnAnimationThatNeverEndsStillFails) {
  ManualAnimationClock clock;
  bool loading = true;
  LoadingTurn spinner(loading);
  EXPECT_THROW(orvane::testing::settleWithEvents(clock, std::chrono::milliseconds(200)), std::runtime_error);
  EXPECT_TRUE(clock.hasTickers());
}

TEST(SettleWithEventsTest, AnimationsThatEndOnTheirOwnSettleWithoutTheLoop) {
  ManualAnimationClock clock;
  Animation fade({.duration = std::chrono::milliseconds(300)});
  fade.forward();
  bool delivered = false;
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&delivered] { delivered = true; }, Qt::QueuedConnection);
  orvane::testing::settleWithEvents(clock);
  EXPECT_EQ(fade.status(), AnimationStatus::completed);
  EXPECT_FALSE(delivered);
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace orvane::platform::ui
