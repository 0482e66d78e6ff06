/*
 * Starts the application's root view without the full application start, opens the feature index
 * by route name with a query argument, and checks that the query reached the page and that the
 * matching row exists. Localization and routes are set up before the first push, because the named
 * push is resolved through the route registry.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>

#include "common/widgets/view_test_support.h"
#include "home/locator/ui/feature_index_page.h"
#include "home/locator/ui/feature_index_row_view.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"
#include "root/startup/register_routes.h"

namespace orvane::root {
namespace {

// The Feature Index opened by its route name in the application's root view,
// as the home page's search button opens it.
TEST(FeatureIndexRoute, TheFeatureIndexOpensByItsNameInTheApplication) {
  // Declared before the root so that it still exists for the last settle, after the root is gone.
  platform::ui::ManualAnimationClock clock;
  installL10nPorts();
  auto root = std::make_unique<AppRoot>();
  root->resize(460, 800);
  provideRootLocalization(root.get());
  registerRoutes(root->navigator().routeRegistry());
  root->show();
  const auto settle = [&] {
    // Several rounds are run because finished animations, microtasks and events can queue work for
    // one another. Deferred deletes are sent explicitly, since processEvents alone does not
    // deliver them here.
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  };
  // An empty page serves as the route beneath the index.
  platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
  settle();

  platform::runDetached(root->navigator().pushNamed(home::kFeatureIndexRouteName, {{"query", "units"}}));
  settle();
  auto* page = dynamic_cast<home::FeatureIndexPage*>(root->navigator().currentRoute()->page());
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->rowOf("settings.units"), nullptr);
  EXPECT_EQ(page->query(), "units");
  EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/feature_index_in_app.png"));

  // The root is destroyed first, then the work it left queued is drained.
  root.reset();
  settle();
}

}  // namespace
}  // namespace orvane::root
