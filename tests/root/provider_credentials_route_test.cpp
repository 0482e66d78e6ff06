/*
 * Opens the service-provider page in a full application root in two ways and checks which provider
 * it puts in focus. The ports, the home menu and the link from map to home are set up first, then
 * the root gets its messages and routes. A plain widget is pushed as the page from which the home
 * action starts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "common/widgets/view_test_support.h"
#include "home/menu/home_menu_actions.h"
#include "map/engines/providers/ui/provider_credential_card.h"
#include "map/engines/providers/ui/provider_credentials_page.h"
#include "map/engines/providers/ui/routes.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "home/menu/home_menu_registration.h"
#include "root/startup/map_to_home.h"
#include "root/startup/install_l10n.h"
#include "root/startup/register_routes.h"
#include "support/in_memory_secure_store.h"

namespace orvane::root {
namespace {

// The service-provider page in the application's root view: opened the way
// the Feature Index's "Service Providers" entry and a feature that needs a
// key open it, and by its route name.
TEST(ProviderCredentialsRoute, ThePageOpensFromTheHomeActionsAndByName) {
  // Declared before the clock and the root, so the in-memory store is still in place while they
  // are torn down.
  orvane::testing::ScopedInMemorySecureStore keyring;
  platform::ui::ManualAnimationClock clock;
  installL10nPorts();
  home::registerHomeMenu();
  connectMapToHome();
  auto root = std::make_unique<AppRoot>();
  root->resize(520, 900);
  provideRootLocalization(root.get());
  registerRoutes(root->navigator().routeRegistry());
  root->show();
  // Deferred deletions are sent within each of the four rounds, so work that a deletion sets off
  // is picked up by the next one.
  const auto settle = [&] {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  };
  auto* home = new QWidget;
  platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(home)));
  settle();

  // The id given here must reach the page as its focus provider, and that provider's card must be
  // visible.
  home::openProviderCredentials(home, std::string("cesium_ion"));
  settle();
  auto* page = dynamic_cast<map::ProviderCredentialsPage*>(root->navigator().currentRoute()->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->focusProvider(), "cesium_ion");
  ASSERT_NE(page->card("cesium_ion"), nullptr);
  EXPECT_TRUE(page->card("cesium_ion")->isVisible());
  EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/provider_credentials_in_app.png"));
  root->navigator().pop();
  settle();

  // Only a category is passed this time, so the page opens without a focus provider.
  platform::runDetached(root->navigator().pushNamed(map::kProviderCredentialsRouteName, {{"categoryId", "map"}}));
  settle();
  // The first page was popped, so the pointer is taken again from the current route.
  page = dynamic_cast<map::ProviderCredentialsPage*>(root->navigator().currentRoute()->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->focusProvider(), std::nullopt);

  // The root goes while the clock still exists. settle uses only the clock and the queues, so it
  // can still run afterwards and finish what the root left behind.
  root.reset();
  settle();
}

}  // namespace
}  // namespace orvane::root
