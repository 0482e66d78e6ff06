// The two-station fix card on the user's path: the home menu's measure
// tools open their pager at the card.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "home/front_page/feature_tool_cards.h"
#include "home/menu/home_menu_actions.h"
#include "planning/measure/ui/two_station_page.h"
#include "root/startup/install_measure_tools.h"
#include "user_data/home_menu/home_menu_cards.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class MeasureToolsPathTest : public orvane::testing::AppStartTest {};

TEST_F(MeasureToolsPathTest, TheMeasureToolsGroupOpensTheTwoStationFix) {
  settle();
  home::showMeasureToolsSheet(currentPage(), "two_station_height");
  settle();
  auto* card = view->findChild<QWidget*>(QStringLiteral("card.two_station_height"));
  ASSERT_NE(card, nullptr) << "the measure tools group offers the two-station fix";
  auto* page = view->findChild<planning::TwoStationPage*>(QStringLiteral("twoStationPage"));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("incompleteHint")), nullptr);
  snapshot("two_station_from_measure_tools");
}

TEST_F(MeasureToolsPathTest, TheHomeMenuMeasureEntryOpensTheMeasureTools) {
  settle();
  const std::vector<user_data::HomeMenuCardEntry> entries = user_data::cardMenuEntries();
  const auto measure = std::find_if(entries.begin(), entries.end(),
                                    [](const user_data::HomeMenuCardEntry& e) { return e.identifier == "cards.measure"; });
  ASSERT_NE(measure, entries.end());
  user_data::openCardMenuEntry(currentPage(), *measure);
  settle();
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.two_station_height")), nullptr)
      << "the menu's measure entry opens the measure tools pager";
}

TEST_F(MeasureToolsPathTest, TheCardIsOneInstanceWhosePagesAreEachNew) {
  const home::ToolCardEntry& card = twoStationHeightCard();
  EXPECT_EQ(&card, &twoStationHeightCard());
  EXPECT_EQ(home::findGroupToolCard("two_station_height")->id, "two_station_height");
  EXPECT_EQ(card.icon, "polyline");
  EXPECT_EQ(card.releaseStatus, home::CardReleaseStatus::ready);
  EXPECT_EQ(card.audienceLevel, home::CardAudienceLevel::advanced);
  EXPECT_FALSE(card.pinned);
  EXPECT_TRUE(card.isAvailable());
  std::unique_ptr<QWidget> first(card.page());
  std::unique_ptr<QWidget> second(card.page());
  EXPECT_NE(first.get(), second.get());
}

}  // namespace
}  // namespace orvane::root
