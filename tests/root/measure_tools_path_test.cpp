// The two-station fix card on the user's path: the home menu's measure
// tools open their pager at the card.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "home/front_page/feature_tool_cards.h"
#include "home/menu/home_menu_actions.h"
#include "l10n/generated/cards_locales.h"
#include "planning/measure/ui/two_station_page.h"
#include "home/front_page/measure_tool_cards.h"
#include "home/front_page/measure_tool_cards.h"
#include "user_data/home_menu/home_menu_cards.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class MeasureToolsPathTest : public orvane::testing::AppStartTest {};

TEST_F(MeasureToolsPathTest, TheMeasureToolsGroupOpensTheTwoStationFix) {
  settle();
  // The id picks the card at which the pager opens, so its page must be visible without any
  // paging.
  home::showMeasureToolsSheet(currentPage(), "two_station_height");
  settle();
  auto* card = view->findChild<QWidget*>(QStringLiteral("card.two_station_height"));
  ASSERT_NE(card, nullptr) << "the measure tools group offers the two-station fix";
  auto* page = view->findChild<planning::TwoStationPage*>(QStringLiteral("twoStationPage"));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  // Nothing has been entered yet, so the page has to say that its input is incomplete.
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("incompleteHint")), nullptr);
  snapshot("two_station_from_measure_tools");
}

TEST_F(MeasureToolsPathTest, TheHomeMenuMeasureEntryOpensTheMeasureTools) {
  settle();
  const std::vector<user_data::HomeMenuCardEntry> entries = user_data::cardMenuEntries();
  // The entry is found by its identifier and not by its position, so reordering the menu doesn't
  // break the test. The check after it guards the dereference that opens the entry.
  const auto measure = std::find_if(entries.begin(), entries.end(),
                                    [](const user_data::HomeMenuCardEntry& e) { return e.identifier == "cards.measure"; });
  ASSERT_NE(measure, entries.end());
  user_data::openCardMenuEntry(currentPage(), *measure);
  settle();
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.two_station_height")), nullptr)
      << "the menu's measure entry opens the measure tools pager";
}

TEST_F(MeasureToolsPathTest, HeightFromAngleAndShadowAndTheMoonCardStandInTheirGroups) {
  // Pairs a card with the values it should have. The card is held by reference, so the checks read
  // the card itself and not a copy.
  struct Case {
    const home::ToolCardEntry& card;
    const char* id;
    const char* icon;
    home::SkillLevel audience;
    const char* pageName;
  };
  const Case cases[] = {{home::angleHeightCard(), "angle_height", "architecture_outlined",
                         home::SkillLevel::intermediate, "angleHeightPage"},
                        {home::shadowHeightCard(), "shadow_height", "wb_twilight", home::SkillLevel::intermediate,
                         "shadowHeightPage"},
                        {home::photoHeightCard(), "photo_height", "photo_size_select_large", home::SkillLevel::advanced,
                         "photoRulerPage"},
                        {home::referenceHeightCard(), "reference_height", "straighten", home::SkillLevel::basic,
                         "referenceRulerPage"},
                        {home::liveMoonCard(), "live_moon", "brightness_2_outlined", home::SkillLevel::basic,
                         "liveMoonPage"}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.card.id, c.id);
    // The card is reached in two ways, by its own function and by the group lookup that routes
    // use. A card left out of its group gives null here, and the assertion stops the test before
    // the next line dereferences it.
    ASSERT_NE(home::findGroupToolCard(c.id), nullptr) << c.id;
    EXPECT_EQ(home::findGroupToolCard(c.id)->id, c.id);
    EXPECT_EQ(c.card.icon, c.icon);
    EXPECT_EQ(c.card.releaseStatus, home::ReleaseStage::ready);
    EXPECT_EQ(c.card.audienceLevel, c.audience);
    EXPECT_TRUE(c.card.isAvailable());
    EXPECT_FALSE(c.card.pinned);
    // Built without being opened in the app, just to read its name; the pointer owns the page and
    // destroys it at the end of each pass.
    std::unique_ptr<QWidget> page(c.card.page());
    EXPECT_EQ(page->objectName(), QString::fromUtf8(c.pageName)) << c.id;
  }
  // The English texts are made directly, so the comparison does not depend on the language the
  // started app runs in.
  const auto english = l10n::cards::makeLocaleMessages("en");
  EXPECT_EQ(home::angleHeightCard().title(*english), "Height from Angle");
  EXPECT_EQ(home::angleHeightCard().subtitle(*english), "Look up at the top, and the angle plus the distance gives the height.");
  EXPECT_EQ(home::shadowHeightCard().title(*english), "Height from Shadow");
  EXPECT_EQ(home::photoHeightCard().title(*english), "Image Ruler by Distance");
  EXPECT_EQ(home::referenceHeightCard().title(*english), "Image Ruler by Reference");
  EXPECT_EQ(home::liveMoonCard().title(*english), "Diru Moon");
  EXPECT_EQ(home::liveMoonCard().subtitle(*english), "The Moon's accurate face, orientation, phase and upcoming events.");

  settle();
  // The Moon card stands in another group than the four height cards, so it is opened through the
  // Sun and Moon tools.
  home::openSunMoonTools(currentPage(), "live_moon");
  settle();
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.live_moon")), nullptr) << "the Sun and Moon group offers it";
  snapshot("live_moon_in_sun_moon_tools");
}

TEST_F(MeasureToolsPathTest, TheCardIsOneInstanceWhosePagesAreEachNew) {
  const home::ToolCardEntry& card = home::twoStationHeightCard();
  // Addresses are compared, not values: each call must return the very same card, since an equal
  // copy would have another address.
  EXPECT_EQ(&card, &home::twoStationHeightCard());
  EXPECT_EQ(home::findGroupToolCard("two_station_height")->id, "two_station_height");
  EXPECT_EQ(card.icon, "polyline");
  EXPECT_EQ(card.releaseStatus, home::ReleaseStage::ready);
  EXPECT_EQ(card.audienceLevel, home::SkillLevel::advanced);
  EXPECT_FALSE(card.pinned);
  EXPECT_TRUE(card.isAvailable());
  // Both pages are kept alive together. Were the first destroyed before the second is made, the
  // new page could land at the same address and the comparison would prove nothing. Each pointer
  // also owns its page, so a shared one would be deleted twice.
  std::unique_ptr<QWidget> first(card.page());
  std::unique_ptr<QWidget> second(card.page());
  EXPECT_NE(first.get(), second.get());
}

}  // namespace
}  // namespace orvane::root
