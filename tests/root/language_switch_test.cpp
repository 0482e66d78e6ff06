/*
 * Checks that pages already on screen change their texts when the interface language changes, with
 * no restart. Each test notes a text, calls choose() for another locale and then expects two
 * things: the text differs from the noted one, and it equals what the message lookup gives for
 * that view. The first test walks from the consent screen through the home page and the front page
 * to a tool page, so its steps depend on their order. The second opens the settings page directly
 * over the start page. Routes pushed by a test are popped before it ends.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/display_settings.h"
#include "common/widgets/controls/tool_page_title.h"
#include "home/front_page/card_set.h"
#include "home/front_page/stored_front_pages.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_tile.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_menu_button.h"
#include "map/overlays/settings_and_about/ui/routes.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "weather/cards/ui/milky_way_card.h"
#include "weather/cards/ui/sun_moon_card.h"

namespace orvane::root {
namespace {

// The pages already open when the user picks another interface language.
class LanguageSwitchTest : public orvane::testing::AppStartTest {
 protected:
  // The stored consent would let a later test start without the consent screen, which the first
  // test here requires.
  void TearDown() override {
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::AppStartTest::TearDown();
  }
  // Sets the application-wide locale and settles before returning, so callers can read the new
  // texts on the next line.
  void choose(const char* locale) {
    common::chosenLocaleNotifier().setValue(common::parseLocaleName(locale));
    settle();
  }
  // Gives the first widget under the view that is a View, hidden ones included, or null. The
  // dynamic_cast works on the C++ type alone, so View needs no Q_OBJECT macro of its own.
  template <typename View>
  View* find() const {
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<View*>(widget)) return found;
    }
    return nullptr;
  }
  // An empty string stands for both no page and no title widget. Comparisons with a looked-up
  // message therefore fail in that case instead of crashing.
  QString toolPageTitle() const {
    QWidget* page = currentPage();
    auto* title = page ? dynamic_cast<common::ToolPageTitle*>(page->findChild<QWidget*>("toolPageTitle")) : nullptr;
    return title ? title->title() : QString();
  }
};

TEST_F(LanguageSwitchTest, OpenPagesShowTheNewLanguageAtOnce) {
  auto* gate = root->findChild<PrivacyGate*>();
  ASSERT_NE(gate, nullptr);
  PrivacyConsentScreen* consent = gate->consentScreen();
  ASSERT_NE(consent, nullptr);
  settle();
  const QString englishAccept = consent->acceptButton()->text();
  EXPECT_EQ(englishAccept, common::viewMessage(consent, "privacy_accept"));

  choose("de");
  // Both checks are needed: the lookup alone would also agree if button and lookup had both stayed
  // English, and the difference alone would accept a wrong text.
  EXPECT_NE(consent->acceptButton()->text(), englishAccept);
  EXPECT_EQ(consent->acceptButton()->text(), common::viewMessage(consent, "privacy_accept"));
  EXPECT_EQ(consent->cancelButton()->text(), common::viewMessage(consent, "action_cancel"));
  snapshot("language_switch_consent_de");

  // The board is edited in place through the reference and then announced by notifyChanged(). This
  // comes before the consent is accepted, so the two cards are set by the time the home page is
  // looked for.
  auto& board = common::DisplaySettings::instance().frontPages();
  board = {toFrontPage(home::newCardSet(std::nullopt, std::nullopt, std::vector<std::string>{"dof_calculator", "milky_way"}))};
  common::DisplaySettings::instance().notifyChanged();
  QTest::mouseClick(consent->acceptButton(), Qt::LeftButton);
  settle();
  auto* menu = find<home::HomeMenuButton>();
  ASSERT_NE(menu, nullptr) << "the home page follows the consent";
  // Kept as a QString copy, because the button it comes from does not outlive the next language
  // change.
  const QString germanMenu = menu->button()->label();
  EXPECT_EQ(germanMenu, common::viewMessage(menu, "open_navigation_menu"));

  // A new language builds the home page anew: its views are found again.
  choose("fr");
  menu = find<home::HomeMenuButton>();
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(menu->button()->label(), germanMenu);
  EXPECT_EQ(menu->button()->label(), common::viewMessage(menu, "open_navigation_menu"));
  snapshot("language_switch_home_page_fr");

  // The front page opened now speaks the new language.
  platform::runDetached(root->navigator().pushNamed(home::kFrontPageRoute));
  settle();
  auto* tile = view->findChild<home::ToolCardTile*>(QStringLiteral("toolCard.dof_calculator"));
  auto* sunMoon = find<weather::SunMoonCard>();
  auto* milkyWay = find<weather::MilkyWayCard>();
  ASSERT_NE(tile, nullptr);
  ASSERT_NE(sunMoon, nullptr);
  ASSERT_NE(milkyWay, nullptr);
  // The localizations are taken from the tile's own context, so the expected title is in the
  // language the tile is really shown in.
  const auto french = common::appLocalizationsOf(tile);
  EXPECT_EQ(tile->titleText(), QString::fromStdString(home::findToolCard("dof_calculator")->title(*french)));
  EXPECT_EQ(sunMoon->noPlaceNotice()->text(), common::viewMessage(sunMoon, "md_no_location"));
  EXPECT_EQ(milkyWay->noPlaceNotice()->text(), common::viewMessage(milkyWay, "md_no_location"));
  snapshot("language_switch_front_page_fr");

  // A tool card's page keeps its title in step too (a card whose page waits
  // for no place or network, so that every animation ends).
  QTest::mouseClick(tile, Qt::LeftButton);
  settle();
  // Noted before the switch to Japanese; toolPageTitle() looks the title widget up again on each
  // call, so no pointer is held across the change.
  const QString frenchTitle = toolPageTitle();
  EXPECT_EQ(frenchTitle, tile->titleText());
  choose("ja");
  const auto japanese = common::appLocalizationsOf(currentPage());
  EXPECT_NE(toolPageTitle(), frenchTitle);
  EXPECT_EQ(toolPageTitle(), QString::fromStdString(home::findToolCard("dof_calculator")->title(*japanese)));
  // Two routes were pushed, the front page and the tool page above it, so two pops lead back to
  // the home page, each settled before the next.
  root->navigator().pop();
  settle();
  root->navigator().pop();
  settle();
}

TEST_F(LanguageSwitchTest, TheOpenSettingsPageFollowsTheNewLanguage) {
  platform::runDetached(root->navigator().pushNamed(map::kSettingsIndexRoute));
  settle();
  const QString english = toolPageTitle();
  EXPECT_EQ(english, common::viewMessage(currentPage(), "action_settings"));
  // Collects the label texts afresh on each call, so the same lambda serves before and after the
  // switch. isVisibleTo() leaves out labels hidden within the page without asking whether the
  // window itself is on screen.
  const auto entryTexts = [&] {
    QStringList texts;
    for (QLabel* label : currentPage()->findChildren<QLabel*>()) {
      if (label->isVisibleTo(currentPage())) texts << label->text();
    }
    return texts;
  };
  EXPECT_TRUE(entryTexts().contains(common::viewMessage(currentPage(), "settings_category_language")));

  choose("de");
  EXPECT_NE(toolPageTitle(), english);
  EXPECT_EQ(toolPageTitle(), common::viewMessage(currentPage(), "action_settings"));
  EXPECT_TRUE(entryTexts().contains(common::viewMessage(currentPage(), "settings_category_language")));
  snapshot("language_switch_settings_de");
  root->navigator().pop();
  settle();
}

}  // namespace
}  // namespace orvane::root
