// The constellations card on the user's path: the tool-card route opens it
// by its id, with the constellations panel its feature builds.

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/feature_tool_cards.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/routes.h"
#include "l10n/generated/cards_locales.h"
#include "platform/core/async.h"
#include "home/front_page/measure_tool_cards.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

// Fixture for tests that replace the factory building the constellations panel. The factories are
// reached by card id and shared by the process, so a replacement would outlast the test that made
// it.
class ConstellationsCardPathTest : public orvane::testing::AppStartTest {
 protected:
  void TearDown() override {
    home::featureCardPageFactory("constellations") = saved_;
    AppStartTest::TearDown();
  }
  // Copied during construction, before a test body assigns its own factory. TearDown writes it
  // back through the reference the lookup returns.
  home::CardPanelFactory saved_ = home::featureCardPageFactory("constellations");
};

TEST_F(ConstellationsCardPathTest, TheEntryIsRegisteredButNeverStandsOnTheFrontPage) {
  const home::ToolCardEntry& card = home::constellationsCard();
  // The lookup gives a pointer, so it is asserted before the next line reads the id through it.
  ASSERT_NE(home::findGroupToolCard("constellations"), nullptr) << "start-up registers it";
  EXPECT_EQ(home::findGroupToolCard("constellations")->id, card.id);
  EXPECT_FALSE(home::isCatalogueCard("constellations")) << "not among the front page's cards";
  EXPECT_EQ(card.icon, "hexagon_outlined");
  EXPECT_EQ(card.releaseStatus, home::ReleaseStage::ready);
  EXPECT_EQ(card.audienceLevel, home::SkillLevel::basic);
  EXPECT_TRUE(card.isAvailable());
  EXPECT_FALSE(card.pinned);
  const auto english = l10n::cards::makeLocaleMessages("en");
  EXPECT_EQ(card.title(*english), "Constellations");
  EXPECT_EQ(card.subtitle(*english), "Constellations visible tonight");
  const auto german = l10n::cards::makeLocaleMessages("de");
  // Compares against the English text, so a German catalogue that merely repeats the English
  // fails, while the wording of the translation stays free.
  EXPECT_NE(card.subtitle(*german), "Constellations visible tonight");

  // With a null factory page() still returns a widget, a placeholder known by its object name, so
  // a caller has something to show.
  home::featureCardPageFactory("constellations") = nullptr;
  // No parent takes this widget here, so the test owns and deletes it.
  std::unique_ptr<QWidget> missing(card.page());
  EXPECT_EQ(missing->objectName(), QStringLiteral("cardUnavailable")) << "until the panel is installed";
}

TEST_F(ConstellationsCardPathTest, TheToolCardRouteOpensThePanel) {
  // A plain label replaces the real panel. Finding its name inside the page proves that the route
  // went through the factory, without depending on what the real panel contains.
  home::featureCardPageFactory("constellations") = [] {
    auto* panel = new QLabel(QStringLiteral("tonight's constellations"));
    panel->setObjectName(QStringLiteral("constellationsPanelStandIn"));
    return panel;
  };
  settle();
  // The push is detached because the test does not wait for the route's result. The id argument
  // picks the card and also ends the page's object name, so "constellations" gives
  // "toolCardPage.constellations".
  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "constellations"}}));
  settle();
  QWidget* page = currentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->objectName(), QStringLiteral("toolCardPage.constellations"));
  auto* panel = page->findChild<QWidget*>(QStringLiteral("constellationsPanelStandIn"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  snapshot("constellations_tool_card");
}

}  // namespace
}  // namespace orvane::root
