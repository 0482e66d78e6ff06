// The firefall card on the user's path: the front page's tool-card route
// opens it by its id. The firefall forecast is not part of this version:
// the card says so and offers no refresh; looked at in that state.
#include <gtest/gtest.h>

#include <QLabel>

#include "common/widgets/cards/card_elements.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/routes.h"
#include "platform/core/async.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "weather/firefall/ui/firefall_card.h"

namespace orvane::root {
namespace {

template <typename T>
T* shownView(QWidget* root, const char* name) {
  for (QWidget* widget : root->findChildren<QWidget*>(QString::fromLatin1(name))) {
    if (auto* view = dynamic_cast<T*>(widget); view && view->isVisible()) return view;
  }
  return nullptr;
}

class FirefallCardPathTest : public orvane::testing::AppStartTest {};

TEST_F(FirefallCardPathTest, TheToolCardRouteOpensTheCardThatSaysItsForecastIsMissing) {
  EXPECT_TRUE(home::isCatalogueCard("firefall")) << "among the front page's cards";
  settle();
  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "firefall"}}));
  weather::FirefallCard* card = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    QWidget* page = currentPage();
    card = page ? shownView<weather::FirefallCard>(page, "firefallCard") : nullptr;
    return card != nullptr;
  })) << "start-up installs the card";
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("toolCardPage.firefall"));
  settle();
  auto* title = shownView<QLabel>(card, "firefallTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Firefall Forecast");
  auto* status = shownView<QLabel>(card, "firefallStatus");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), "This tool isn’t part of this version of Orvane yet.");
  auto* refresh = shownView<common::RefreshButton>(card, "firefallRefresh");
  ASSERT_NE(refresh, nullptr);
  EXPECT_FALSE(refresh->button()->isEnabled());
  snapshot("firefall_card");
}

}  // namespace
}  // namespace orvane::root
