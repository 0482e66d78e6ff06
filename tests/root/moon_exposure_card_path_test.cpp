// The "Moon exposure" tool card after start-up opens the Moon exposure page.

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <memory>

#include "home/front_page/card_panel_hooks.h"
#include "common/widgets/view_test_support.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/routes.h"
#include "platform/core/async.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class MoonExposureCardPathTest : public orvane::testing::AppStartTest {};

TEST_F(MoonExposureCardPathTest, TheToolCardOpensTheMoonExposurePage) {
  settle();
  // The card and its page factory are looked up under the same id that the route gets below, so a
  // missing registration fails here, with a clearer cause than a missing page.
  ASSERT_NE(home::findToolCard("moon_exposure"), nullptr);
  const home::CardPanelFactory& build = home::featureCardPageFactory("moon_exposure");
  ASSERT_TRUE(static_cast<bool>(build));
  // The push runs detached, so the test does not wait for its task to end; the settle() after it
  // lets the page come up before currentPage() is read.
  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "moon_exposure"}}));
  settle();
  QWidget* page = currentPage();
  ASSERT_NE(page, nullptr);
  // The page's object name ends in the card id, which shows that the route argument was used.
  EXPECT_EQ(page->objectName(), QStringLiteral("toolCardPage.moon_exposure"));
  auto* moon = page->findChild<QWidget*>(QStringLiteral("moonExposurePage"));
  ASSERT_NE(moon, nullptr);
  EXPECT_TRUE(moon->isVisible());
  EXPECT_NE(moon->findChild<QWidget*>(QStringLiteral("moonShutter")), nullptr) << "the card is built";
  EXPECT_TRUE(view->grab().save((::orvane::common::testing::snapshotDir() + "/moon_exposure_from_tool_card.png")));
}

}  // namespace
}  // namespace orvane::root
