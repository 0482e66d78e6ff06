/*
 * Exercises the banner centre on its own: which posted banner comes out on top, what a dismissal
 * takes away, and when the card's attention opens and closes. The centre reads its time from the
 * fixture's now, so a test moves the clock by assigning that variable, while attention timers run
 * in real time and are waited for on the event loop. Tests that depend on such a timer build their
 * own centre with a duration of 5 ms. A listener on the shared centre counts notifications, and
 * one test pumps frames by hand to see when they arrive.
 */
#include "home/banners/home_banner_center.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "common/widgets/view_test_support.h"
#include "platform/core/frame_scheduler.h"
#include "support/async_test_helpers.h"

namespace orvane::home {
namespace {

// The title and message builders capture their own copy of the id, so they stay valid after this
// function returns. With both flags left false the banner stays posted when its card is dismissed.
HomeBanner banner(std::string id, int priority, bool dismissible = false, bool transient = false) {
  HomeBanner made;
  made.id = std::move(id);
  made.icon = "info";
  made.title = [id = made.id](const QWidget*) { return QString::fromStdString("title " + id); };
  made.message = [id = made.id](const QWidget*) { return QString::fromStdString("message " + id); };
  made.priority = priority;
  made.rememberDismissal = dismissible;
  made.transient = transient;
  return made;
}

class HomeBannerCenterTest : public ::testing::Test {
 protected:
  // now is declared before center and is therefore initialised first; the lambda reads it afresh
  // at each call, so later changes to now take effect.
  HomeBannerCenterTest() : center([this] { return now; }) {
    listening = center.addListener([this] { ++notifications; });
  }

  base::DateTime now = base::DateTime::utc(2026, 6, 1, 12);
  HomeBannerCenter center;
  int notifications = 0;
  // Declared after center and notifications, so the handle is destroyed before both of them.
  platform::ListenerHandle listening;
};

// b and c share priority 2, so the later c wins; d is posted last but its 0 keeps it at the
// bottom. Taking c away brings back b, not a, whose priority is 1.
TEST_F(HomeBannerCenterTest, TheHighestPriorityIsOnTopAndTheLaterOneWinsTies) {
  center.post(banner("a", 1));
  center.post(banner("b", 2));
  center.post(banner("c", 2));
  center.post(banner("d", 0));
  ASSERT_NE(center.top(), nullptr);
  EXPECT_EQ(center.top()->id, "c");
  center.remove("c");
  EXPECT_EQ(center.top()->id, "b");
}

// A remembered dismissal blocks the id, whatever the priority, until remove is called for it. Code
// that posts a banner must therefore remove it once its cause is over, or the next occurrence
// stays hidden.
TEST_F(HomeBannerCenterTest, ADismissedIdStaysAwayUntilItIsRemoved) {
  center.post(banner("sync_failed", 1, /*dismissible=*/true));
  center.dismissTop();
  EXPECT_FALSE(center.has("sync_failed"));
  center.post(banner("sync_failed", 5, true));
  EXPECT_FALSE(center.has("sync_failed")) << "even with a new priority";
  const int before = notifications;
  center.remove("sync_failed");
  EXPECT_EQ(notifications, before) << "removing an absent id only forgets its dismissal";
  center.post(banner("sync_failed", 1, true));
  EXPECT_TRUE(center.has("sync_failed"));
}

// All three kinds end the attention and count as acknowledged. Only the banner with neither flag
// stays posted, so only there can the attention be shown again. Each case gets a fresh centre,
// because an earlier dismissal of the same id would affect the next one.
TEST_F(HomeBannerCenterTest, ADismissalTakesAwayOnlyDismissibleAndTransientBanners) {
  struct Case {
    const char* name;
    bool dismissible;
    bool transient;
    bool staysPosted;
  };
  for (const Case& c : {Case{"dismissible", true, false, false}, Case{"transient", false, true, false},
                        Case{"neither", false, false, true}}) {
    HomeBannerCenter fresh([this] { return now; });
    fresh.post(banner("b", 1, c.dismissible, c.transient));
    ASSERT_TRUE(fresh.isBannerAttentionShown()) << c.name;
    fresh.dismissTop();
    EXPECT_FALSE(fresh.isBannerAttentionShown()) << c.name;
    EXPECT_EQ(fresh.has("b"), c.staysPosted) << c.name;
    EXPECT_TRUE(fresh.acknowledgedRecently("b")) << c.name;
    fresh.showBannerAttention();
    EXPECT_EQ(fresh.isBannerAttentionShown(), c.staysPosted) << c.name << ": the handle opens a banner that stayed";
  }
}

TEST_F(HomeBannerCenterTest, DismissingWithoutABannerOnlyEndsAnAttentionThatIsOn) {
  center.dismissTop();
  EXPECT_EQ(notifications, 0);
}

// Both ids are dismissed at 12:00:00. a returns after 100 s and is posted quietly, b returns after
// 100 + 30 = 130 s and raises attention again, so the quiet period ends somewhere between the two.
TEST_F(HomeBannerCenterTest, AttentionIsRaisedByANewTopBannerUnlessItWasDismissedRecently) {
  center.post(banner("a", 1, /*dismissible=*/true));
  EXPECT_TRUE(center.isBannerAttentionShown());
  center.dismissTop();
  EXPECT_FALSE(center.isBannerAttentionShown());
  center.post(banner("b", 1, /*dismissible=*/true));
  center.dismissTop();
  // Both banners remember their dismissal, so without these removals the later posts would be
  // refused and has("a") would fail.
  center.remove("a");
  center.remove("b");

  now = now.add(base::Duration::seconds(100));
  center.post(banner("a", 1));
  EXPECT_TRUE(center.has("a"));
  EXPECT_FALSE(center.isBannerAttentionShown()) << "dismissed 100 s ago";
  center.remove("a");
  now = now.add(base::Duration::seconds(30));
  center.post(banner("b", 1));
  EXPECT_TRUE(center.isBannerAttentionShown()) << "dismissed 130 s ago";
}

TEST_F(HomeBannerCenterTest, ATransientBannerUnderAHigherOneIsDropped) {
  center.post(banner("offline", 2));
  center.post(banner("hint", 0, false, /*transient=*/true));
  EXPECT_FALSE(center.has("hint"));
}

TEST_F(HomeBannerCenterTest, TheAttentionEndsByItselfAndTakesATransientTopBannerWithIt) {
  HomeBannerCenter quick([this] { return now; }, std::chrono::milliseconds(5));
  quick.post(banner("hint", 0, false, /*transient=*/true));
  ASSERT_TRUE(quick.has("hint"));
  ASSERT_TRUE(quick.isBannerAttentionShown());
  // The timer fires from the event loop, so the test has to run the loop instead of just letting
  // time pass.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !quick.isBannerAttentionShown(); }));
  EXPECT_FALSE(quick.has("hint"));

  // Unlike the transient hint, this banner outlives its attention. That leaves it posted with the
  // card closed, the state in which a repost of the same id must not open the card again.
  quick.post(banner("offline", 2));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !quick.isBannerAttentionShown(); }));
  HomeBanner changed = banner("offline", 2);
  changed.title = [](const QWidget*) { return QStringLiteral("changed"); };
  quick.post(changed);
  EXPECT_EQ(quick.top()->title(nullptr), "changed") << "a repost replaces the content";
  EXPECT_FALSE(quick.isBannerAttentionShown()) << "and raises no attention";
}

TEST_F(HomeBannerCenterTest, ChangesDuringAFrameAreToldOnceAfterwards) {
  auto& frames = platform::FrameScheduler::instance();
  // Starts at -1, which no notification count can equal, so the test also fails if the callback
  // never ran.
  int seenInFrame = -1;
  frames.scheduleFrameCallback([&] {
    center.post(banner("a", 1));
    center.post(banner("b", 2));
    center.remove("a");
    seenInFrame = notifications;
  });
  const int before = notifications;
  frames.pumpFrame();
  EXPECT_EQ(seenInFrame, before);
  frames.pumpFrame();
  EXPECT_EQ(notifications, before + 1);
}

TEST_F(HomeBannerCenterTest, TheToggleOpensWithoutATimerAndDismissesWhenOpen) {
  HomeBannerCenter quick([this] { return now; }, std::chrono::milliseconds(5));
  quick.toggleBannerAttention();
  EXPECT_FALSE(quick.isBannerAttentionShown()) << "no banner, nothing to open";
  quick.post(banner("sync_failed", 1));
  quick.dismissTop();
  ASSERT_TRUE(quick.has("sync_failed")) << "only the card closes";
  // The earlier post and dismissal left the banner posted with its card closed, which is the state
  // the toggle can open from. The 30 ms wait below is six times the centre's 5 ms duration.
  quick.toggleBannerAttention();
  EXPECT_TRUE(quick.isBannerAttentionShown());
  orvane::testing::runLoopFor(std::chrono::milliseconds(30));
  EXPECT_TRUE(quick.isBannerAttentionShown()) << "opened by the toggle: no timer closes it";
  quick.toggleBannerAttention();
  EXPECT_FALSE(quick.isBannerAttentionShown());
  EXPECT_TRUE(quick.has("sync_failed"));
}

// Cancelling the timer leaves the card open and only removes its automatic end, so it is still
// shown after 30 ms with a 5 ms duration. Removing the banner is then what closes it.
TEST_F(HomeBannerCenterTest, PressingOnTheOpenCardStopsItsTimer) {
  HomeBannerCenter quick([this] { return now; }, std::chrono::milliseconds(5));
  quick.post(banner("offline", 2));
  EXPECT_TRUE(quick.hasOfflineBanner());
  ASSERT_TRUE(quick.isBannerAttentionShown());
  quick.cancelBannerAttentionTimer();
  orvane::testing::runLoopFor(std::chrono::milliseconds(30));
  EXPECT_TRUE(quick.isBannerAttentionShown());
  quick.remove("offline");
  EXPECT_FALSE(quick.isBannerAttentionShown()) << "removing the top banner closes its card";
  EXPECT_FALSE(quick.hasOfflineBanner());
}

// The centre can still be changed after disposal, but the attention stays as it was and the
// listener's count stays at the 1 from the first post.
TEST_F(HomeBannerCenterTest, DisposingStopsTheTimerAndTheListeners) {
  HomeBannerCenter quick([this] { return now; }, std::chrono::milliseconds(5));
  int told = 0;
  auto listening = quick.addListener([&] { ++told; });
  quick.post(banner("offline", 2));
  ASSERT_EQ(told, 1);
  quick.disposeBannerCenter();
  orvane::testing::runLoopFor(std::chrono::milliseconds(30));
  EXPECT_TRUE(quick.isBannerAttentionShown()) << "no timer ends the attention";
  quick.remove("offline");
  EXPECT_EQ(told, 1) << "nobody is told any more";
}

}  // namespace
}  // namespace orvane::home
