#include "home/banners/home_banner_center.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>

#include "home/banners/ui/home_banner_view.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/frame_scheduler.h"
#include "support/async_test_helpers.h"

namespace orvane::home {
namespace {

HomeBanner banner(std::string id, int priority, bool dismissible = false, bool transient = false) {
  HomeBanner made;
  made.id = std::move(id);
  made.icon = "info";
  made.title = [id = made.id](const QWidget*) { return QString::fromStdString("title " + id); };
  made.message = [id = made.id](const QWidget*) { return QString::fromStdString("message " + id); };
  made.priority = priority;
  made.dismissible = dismissible;
  made.transient = transient;
  return made;
}

class HomeBannerCenterTest : public ::testing::Test {
 protected:
  HomeBannerCenterTest() : center([this] { return now; }) {
    listening = center.addListener([this] { ++notifications; });
  }

  base::DateTime now = base::DateTime::utc(2026, 6, 1, 12);
  HomeBannerCenter center;
  int notifications = 0;
  platform::ListenerHandle listening;
};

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
    ASSERT_TRUE(fresh.attention()) << c.name;
    fresh.dismissTop();
    EXPECT_FALSE(fresh.attention()) << c.name;
    EXPECT_EQ(fresh.has("b"), c.staysPosted) << c.name;
    EXPECT_TRUE(fresh.acknowledgedRecently("b")) << c.name;
    fresh.raiseAttention();
    EXPECT_EQ(fresh.attention(), c.staysPosted) << c.name << ": the handle opens a banner that stayed";
  }
}

TEST_F(HomeBannerCenterTest, DismissingWithoutABannerOnlyEndsAnAttentionThatIsOn) {
  center.dismissTop();
  EXPECT_EQ(notifications, 0);
}

TEST_F(HomeBannerCenterTest, AttentionIsRaisedByANewTopBannerUnlessItWasDismissedRecently) {
  center.post(banner("a", 1, /*dismissible=*/true));
  EXPECT_TRUE(center.attention());
  center.dismissTop();
  EXPECT_FALSE(center.attention());
  center.post(banner("b", 1, /*dismissible=*/true));
  center.dismissTop();
  center.remove("a");
  center.remove("b");

  now = now.add(base::Duration::seconds(100));
  center.post(banner("a", 1));
  EXPECT_TRUE(center.has("a"));
  EXPECT_FALSE(center.attention()) << "dismissed 100 s ago";
  center.remove("a");
  now = now.add(base::Duration::seconds(30));
  center.post(banner("b", 1));
  EXPECT_TRUE(center.attention()) << "dismissed 130 s ago";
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
  ASSERT_TRUE(quick.attention());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !quick.attention(); }));
  EXPECT_FALSE(quick.has("hint"));

  quick.post(banner("offline", 2));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !quick.attention(); }));
  HomeBanner changed = banner("offline", 2);
  changed.title = [](const QWidget*) { return QStringLiteral("changed"); };
  quick.post(changed);
  EXPECT_EQ(quick.top()->title(nullptr), "changed") << "a repost replaces the content";
  EXPECT_FALSE(quick.attention()) << "and raises no attention";
}

TEST_F(HomeBannerCenterTest, ChangesDuringAFrameAreToldOnceAfterwards) {
  auto& frames = platform::FrameScheduler::instance();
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

TEST_F(HomeBannerCenterTest, TheViewShowsTheTopBannerAndItsActions) {
  QWidget window;
  window.resize(480, 200);
  auto* view = new HomeBannerView(center, &window);
  view->setGeometry(10, 10, 460, 150);
  window.show();
  EXPECT_TRUE(view->isHidden()) << "no banner, nothing shown";

  int retried = 0;
  HomeBanner offline = banner("offline", 2);
  offline.actions = {{.label = [](const QWidget*) { return QStringLiteral("Retry"); },
                      .icon = "refresh",
                      .handler = [&](QWidget*) { ++retried; },
                      .dismissesBanner = false},
                     {.label = [](const QWidget*) { return QStringLiteral("Layers"); },
                      .icon = "layers",
                      .handler = [](QWidget*) {},
                      .dismissesBanner = true}};
  center.post(offline);
  center.post(banner("low", 0));
  EXPECT_FALSE(view->isHidden());
  EXPECT_EQ(view->shownId(), "offline");
  const QList<QWidget*> buttons = view->actionButtons();
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_EQ(static_cast<QToolButton*>(buttons[0])->text(), "Retry");
  EXPECT_TRUE(view->isOpen()) << "a new top banner opens with the attention";
  view->resize(view->width(), view->sizeHint().height());
  EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/home_banner_open.png"));
  static_cast<QToolButton*>(buttons[0])->click();
  EXPECT_EQ(retried, 1);
  EXPECT_TRUE(center.has("offline")) << "the retry leaves the banner";
  static_cast<QToolButton*>(view->actionButtons()[1])->click();
  EXPECT_TRUE(center.has("offline")) << "the layers action dismisses a banner that stays until its poster removes it";
  EXPECT_FALSE(view->isOpen());
  EXPECT_TRUE(view->actionButtons().isEmpty()) << "a folded banner shows no actions";
  view->resize(view->width(), view->sizeHint().height());
  EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/home_banner_folded.png"));
  static_cast<QToolButton*>(view->handle())->click();
  EXPECT_TRUE(view->isOpen()) << "the handle opens a folded banner";
  EXPECT_EQ(view->actionButtons().size(), 2);
  center.remove("offline");
  EXPECT_EQ(view->shownId(), "low");
  center.raiseAttention();
  center.post(banner("session_expired", 1, /*dismissible=*/true));
  ASSERT_EQ(view->shownId(), "session_expired");
  static_cast<QToolButton*>(view->handle())->click();
  EXPECT_FALSE(center.has("session_expired")) << "an open dismissible banner goes";
  EXPECT_EQ(view->shownId(), "low");
  EXPECT_FALSE(view->isOpen());
  center.remove("low");
  EXPECT_TRUE(view->isHidden());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace orvane::home
