// The focal-length page on the user's path: the home menu's photo tools open
// their pager at the focal-length card.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "home/menu/home_menu_actions.h"
#include "planning/exposure/framing/ui/focal_length_page.h"
#include "support/app_start_fixture.h"
#include "user_data/home_menu/home_menu_cards.h"

namespace orvane::root {
namespace {

class FocalLengthPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 1000}; }
};

TEST_F(FocalLengthPathTest, ThePhotoToolsOpenTheFocalLengthPage) {
  settle();
  const std::vector<user_data::HomeMenuCardEntry> entries = user_data::cardMenuEntries();
  const auto photo = std::find_if(entries.begin(), entries.end(),
                                  [](const user_data::HomeMenuCardEntry& e) { return e.identifier == "cards.photo"; });
  ASSERT_NE(photo, entries.end()) << "the home menu lists the photo tools";
  home::openPhotoTools(currentPage(), "focal_length_calculator");
  settle();
  ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("card.focal_length_calculator")), nullptr)
      << "the photo tools offer the focal-length card";
  auto* page = view->findChild<planning::FocalLengthPage*>(QStringLiteral("focalLengthPage"));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("angleOfViewResults")), nullptr);
  snapshot("focal_length_from_photo_tools");
}

}  // namespace
}  // namespace orvane::root
