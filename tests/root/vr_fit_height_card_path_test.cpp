// The height-by-VR-fit card on the user's path: registered for the measure
// tools but never offered there; its page, reached through the tool-card
// route, says the tool is not available yet.

#include <gtest/gtest.h>

#include <QLabel>

#include "home/front_page/feature_tool_cards.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/routes.h"
#include "home/menu/home_menu_actions.h"
#include "l10n/generated/cards_locales.h"
#include "planning/measure/ui/vr_fit_height_page.h"
#include "platform/core/async.h"
#include "home/front_page/measure_tool_cards.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class VrFitHeightCardPathTest : public orvane::testing::AppStartTest {};

TEST_F(VrFitHeightCardPathTest, TheCardIsRegisteredButNeverOffered) {
  // The lookup by id finds the card although isCatalogueCard denies it below: being registered and
  // being offered are separate facts.
  const home::ToolCardEntry* card = home::findGroupToolCard("vr_fit_height");
  ASSERT_NE(card, nullptr) << "start-up registers it";
  EXPECT_EQ(card->id, home::vrFitHeightCard().id);
  EXPECT_FALSE(home::isCatalogueCard("vr_fit_height"));
  EXPECT_FALSE(card->isAvailable());
  EXPECT_EQ(card->title(*l10n::cards::makeLocaleMessages("en")), "Height by VR Fit");
  // The title is made from the locale messages passed in; a French title equal to the English one
  // would mean that it was not translated.
  EXPECT_NE(card->title(*l10n::cards::makeLocaleMessages("fr")), "Height by VR Fit");

  settle();
  // The sheet is opened with the card's own id, and still no widget is made for it.
  home::showMeasureToolsSheet(currentPage(), "vr_fit_height");
  settle();
  // The neighbouring card proves that the sheet was built. Without this check, the missing card
  // below would also pass on an empty page.
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.two_station_height")), nullptr);
  EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("card.vr_fit_height")), nullptr);
}

TEST_F(VrFitHeightCardPathTest, TheToolCardRouteOpensItsPage) {
  settle();
  // The push is detached because nothing here waits for the route's result; settle then lets the
  // page appear before it is looked up.
  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "vr_fit_height"}}));
  settle();
  QWidget* page = currentPage();
  ASSERT_NE(page, nullptr);
  // The outer page takes its name from the card id, while the tool's own body sits inside it under
  // a fixed name.
  EXPECT_EQ(page->objectName(), QStringLiteral("toolCardPage.vr_fit_height"));
  auto* body = page->findChild<planning::VrFitHeightPage*>(QStringLiteral("vrFitHeightPage"));
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isVisible());
  EXPECT_EQ(body->notice()->text(), QStringLiteral("This tool isn’t part of this version of Orvane yet."));
  snapshot("vr_fit_height_tool_card");
}

}  // namespace
}  // namespace orvane::root
