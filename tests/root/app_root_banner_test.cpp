#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <memory>

#include "common/widgets/dialogs/page_route_observer.h"
#include "common/widgets/view_test_support.h"
#include "home/banners/home_banner_center.h"
#include "home/banners/ui/banner_toggle_button.h"
#include "home/banners/ui/home_banner_card.h"
#include "home/banners/ui/home_banner_strip.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/splash/splash_host.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"

namespace orvane::root {
namespace {

// The root view with a home page holding one rail button at the top right,
// where the home page's control rail stands, and a plan strip along its top.
class AppRootBannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An app started earlier in the process leaves its banners (offline) behind.
    home::HomeBannerCenter::instance().resetForTesting();
    installL10nPorts();
    root = std::make_unique<AppRoot>();
    root->resize(900, 640);
    provideRootLocalization(root.get());
    home = new QWidget;
    rail = new QPushButton(QStringLiteral("Search"), home);
    rail->setGeometry(840, 70, 44, 44);
    planStrip = new QWidget(home);
    planStrip->setObjectName(QStringLiteral("homePlanStrip"));
    planStrip->setGeometry(62, 3, 778, 42);
    platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(
        home, platform::ui::RouteSettings{.name = AppRoot::kHomeRoute})));
    root->show();
    settle();
  }
  void TearDown() override {
    home::removeHomeBanner("test_banner");
    settle();
    root.reset();
    settle();
  }

  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  QPoint railPlace() const { return rail->mapTo(root.get(), QPoint(0, 0)); }
  QWidget* atRoot(QPoint point) const { return root->childAt(point); }

  static home::HomeBanner banner() {
    home::HomeBanner made;
    made.id = "test_banner";
    made.icon = "map_outlined";
    made.title = [](const QWidget*) { return QStringLiteral("Google Maps Unavailable"); };
    made.message = [](const QWidget*) { return QStringLiteral("Google Maps is unavailable. Using Imagery Map."); };
    made.priority = 1;
    return made;
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<AppRoot> root;
  QWidget* home = nullptr;
  QPushButton* rail = nullptr;
  QWidget* planStrip = nullptr;
};

// The card opens on its own and folds away on its timer: neither moves the
// home page, and beside the toggle and the card the pointer reaches the page.
TEST_F(AppRootBannerTest, TheRootKnowsWhetherMoreThanOnePageIsOpen) {
  EXPECT_EQ(root->pageRoutes().pages().size(), 1u);
  EXPECT_FALSE(root->pageRoutes().morePagesOpen().value());
  platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
  settle();
  EXPECT_TRUE(root->pageRoutes().morePagesOpen().value());
  root->navigator().pop();
  settle();
  EXPECT_FALSE(root->pageRoutes().morePagesOpen().value());
}

TEST_F(AppRootBannerTest, TheBannerFoldingAwayLeavesTheHomePageWhereItWas) {
  const QPoint before = railPlace();
  home::HomeBannerStrip& strip = root->bannerStrip();

  home::postHomeBanner(banner());
  settle();
  ASSERT_TRUE(strip.isVisible());
  ASSERT_TRUE(strip.card() != nullptr && strip.card()->isVisible()) << "the card opens on its own";
  EXPECT_EQ(railPlace(), before) << "the open card does not push the page down";
  EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/root_banner_open.png"));

  home::HomeBannerCenter::instance().setBannerAttention(false);  // the attention timer ran out
  std::vector<QPoint> whileFolding;
  for (int i = 0; i < 6; ++i) {
    clock.advance(std::chrono::milliseconds(50));
    QApplication::processEvents();
    whileFolding.push_back(railPlace());
  }
  settle();
  EXPECT_EQ(whileFolding, std::vector<QPoint>(whileFolding.size(), before)) << "nothing moves while it folds";
  EXPECT_EQ(railPlace(), before);
  EXPECT_EQ(atRoot(rail->geometry().center()), rail) << "the click aimed at the rail lands on it";

  const QRect toggle(strip.toggle()->mapTo(root.get(), QPoint(0, 0)), strip.toggle()->size());
  ASSERT_TRUE(strip.toggle()->isVisible()) << "the toggle stays while the banner does";
  EXPECT_EQ(atRoot(toggle.center()), strip.toggle());
  const QPoint besideToggle(toggle.right() + 40, toggle.center().y());
  EXPECT_EQ(atRoot(besideToggle), home) << "the strip takes no pointer beside its toggle";

  home::HomeBannerCenter::instance().setBannerAttention(true);
  settle();
  const QRect card(strip.card()->mapTo(root.get(), QPoint(0, 0)), strip.card()->size());
  EXPECT_TRUE(strip.isAncestorOf(atRoot(card.center())) || atRoot(card.center()) == &strip)
      << "the open card takes the pointer over the page";
}

// The banner floats below the plan strip, and follows it when it moves.
TEST_F(AppRootBannerTest, TheBannerLeavesThePlanStripUncovered) {
  home::postHomeBanner(banner());
  settle();
  const auto bannerTop = [&] { return root->bannerStrip().mapTo(root.get(), QPoint(0, 0)).y(); };
  EXPECT_GT(bannerTop(), planStrip->geometry().bottom());
  EXPECT_EQ(atRoot(planStrip->geometry().center()), planStrip);

  planStrip->setGeometry(62, 3, 778, 80);
  settle();
  EXPECT_GT(bannerTop(), planStrip->geometry().bottom()) << "a taller strip moves the banner down";
  planStrip->hide();
  settle();
  EXPECT_LT(bannerTop(), planStrip->geometry().top() + 42) << "with no strip it stands at the top";
}

// Over another page the strip would cover that page's top bar: it shows only
// while the home page is in front.
TEST_F(AppRootBannerTest, TheBannerShowsOnlyOverTheHomePage) {
  home::postHomeBanner(banner());
  settle();
  ASSERT_TRUE(root->bannerStrip().isVisible());

  platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
  settle();
  EXPECT_FALSE(root->bannerStrip().isVisible());

  root->navigator().pop();
  settle();
  EXPECT_TRUE(root->bannerStrip().isVisible());
  EXPECT_EQ(root->bannerStrip().shownId(), "test_banner");
}

// The start-up splash covers the whole window: the banner waits until it has gone.
TEST_F(AppRootBannerTest, TheBannerWaitsForTheSplashToGo) {
  home::postHomeBanner(banner());
  splashShowing().setValue(true);
  settle();
  EXPECT_FALSE(root->bannerStrip().isVisible());
  splashShowing().setValue(false);
  settle();
  EXPECT_TRUE(root->bannerStrip().isVisible());
}

}  // namespace
}  // namespace orvane::root
