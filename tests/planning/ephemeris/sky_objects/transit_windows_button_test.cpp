// The aircraft transit panel's transit windows button: staff only, following
// the account, and opening the corridor transit windows page by its route.
#include "planning/ephemeris/sky_objects/ui/transit_windows_button.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "common/backend/ports.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "support/scoped_port_fill.h"
#include "user_data/account/account_service.h"

namespace orvane::planning::ephemeris {
namespace {

// Puts the button on a page of a real navigator, with a signed-in user that a test can change and
// a route that counts how often it is opened.
class TransitWindowsButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The closure reads user at each call, so changing that member changes the account without a
    // new fill.
    account.emplace(common::backendUserDataPort, [this](auto& port) { port.signedInUser = [this] { return user; }; });
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator = new platform::ui::Navigator(&window);
    navigator->resize(420, 600);
    window.resize(420, 600);
    // Stands in for the real page under the button's own route name, so opened rises only if the
    // button asks for that route.
    navigator->routeRegistry().add(TransitWindowsButton::kRoute, [this](const nlohmann::json&) {
      ++opened;
      return std::make_unique<platform::ui::PageRoute>(new QWidget);
    });
    home = new QWidget;
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(home)));
    window.show();
    settle();
  }
  // Ends the fill while the user it reads still exists.
  void TearDown() override { account.reset(); }
  void settle() {
    for (int i = 0; i < 10; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents();
    }
  }

  // Declared before the window and so destroyed after it and the widgets inside.
  platform::ui::ManualAnimationClock clock;
  QWidget window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  int opened = 0;
  std::optional<common::SignedInUser> user = common::SignedInUser{"u1", "r:token", 30};
  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> account;
};

TEST_F(TransitWindowsButtonTest, StaffSeeItAndItOpensTheTransitWindowsPage) {
  auto* button = new TransitWindowsButton(home);
  button->show();
  settle();
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(button->toolTip(), "Aircraft Photo Opportunities");
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  EXPECT_EQ(opened, 1);
}

TEST_F(TransitWindowsButtonTest, OthersDoNotAndTheButtonFollowsTheAccount) {
  user->level = 20;
  auto* button = new TransitWindowsButton(home);
  settle();
  // The test never calls show(), so what isVisibleTo(home) reports is the button's own decision.
  // Level 20 is too low, 31 is enough, and so is the fixture's 30 in the test above.
  EXPECT_FALSE(button->isVisibleTo(home));
  user->level = 31;
  // Changing user tells nobody; the button looks again when the account's listeners are notified.
  user_data::accountService().listeners().notifyChanged();
  settle();
  EXPECT_TRUE(button->isVisibleTo(home));
  user.reset();
  user_data::accountService().listeners().notifyChanged();
  settle();
  EXPECT_FALSE(button->isVisibleTo(home));
  // In Qt, click() does not ask whether a button is visible, so hiding alone would not keep the
  // page from opening.
  button->click();
  settle();
  EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace orvane::planning::ephemeris
