// The photo and exposure tools on the user's path: the home menu's Photo and
// Exposure entries open their tool pagers.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "home/menu/home_menu_actions.h"
#include "support/app_start_fixture.h"
#include "user_data/home_menu/home_menu_cards.h"

namespace orvane::root {
namespace {

class ExposureToolsPathTest : public orvane::testing::AppStartTest {};

TEST_F(ExposureToolsPathTest, TheHomeMenuExposureEntryOpensTheExposureTools) {
  settle();
  const std::vector<user_data::HomeMenuCardEntry> entries = user_data::cardMenuEntries();
  const auto exposure = std::find_if(entries.begin(), entries.end(),
                                     [](const user_data::HomeMenuCardEntry& e) { return e.identifier == "cards.exposure"; });
  ASSERT_NE(exposure, entries.end());
  user_data::openCardMenuEntry(currentPage(), *exposure);
  settle();
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.exposure_calculator")), nullptr);
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.nd_calculator")), nullptr);
  snapshot("exposure_tools_from_home_menu");
}

TEST_F(ExposureToolsPathTest, TheHomeMenuPhotoEntryOpensThePhotoTools) {
  settle();
  const std::vector<user_data::HomeMenuCardEntry> entries = user_data::cardMenuEntries();
  const auto photo = std::find_if(entries.begin(), entries.end(),
                                  [](const user_data::HomeMenuCardEntry& e) { return e.identifier == "cards.photo"; });
  ASSERT_NE(photo, entries.end());
  user_data::openCardMenuEntry(currentPage(), *photo);
  settle();
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.dof_calculator")), nullptr);
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.focal_length_calculator")), nullptr);
  snapshot("photo_tools_from_home_menu");
}

TEST_F(ExposureToolsPathTest, AnExposureFeatureOpensItsCard) {
  settle();
  home::openExposureTools(currentPage(), "nd_calculator");
  settle();
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.nd_calculator")), nullptr);
  snapshot("nd_filter_from_exposure_tools");
}

}  // namespace
}  // namespace orvane::root
