// The panorama calculator on the user's path: the home menu's photo tools
// open their pager at the panorama card.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "home/menu/home_menu_actions.h"
#include "planning/photo_calculators/panorama/panorama_settings_store.h"
#include "planning/photo_calculators/panorama/ui/panorama_calculator_page.h"
#include "planning/photo_calculators/panorama/ui/panorama_results_section.h"
#include "support/app_start_fixture.h"
#include "user_data/home_menu/home_menu_cards.h"

namespace orvane::root {
namespace {

// The base fixture starts the app; this class only gives its view a narrow, tall size, so both
// snapshots are taken at 480 by 1000.
class PanoramaPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 1000}; }
};

TEST_F(PanoramaPathTest, ThePhotoToolsOpenThePanoramaCalculator) {
  settle();
  const std::vector<user_data::HomeMenuCardEntry> entries = user_data::cardMenuEntries();
  // The entries stay in a named vector because the iterator found here points into it and is
  // compared with its end afterwards.
  const auto photo = std::find_if(entries.begin(), entries.end(),
                                  [](const user_data::HomeMenuCardEntry& e) { return e.identifier == "cards.photo"; });
  ASSERT_NE(photo, entries.end()) << "the home menu lists the photo tools";
  home::openPhotoTools(currentPage(), "panorama_calculator");
  settle();
  // The card and the page are asserted separately, so a failure tells whether the card was missing
  // from the pager or its page was not built.
  ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("card.panorama_calculator")), nullptr)
      << "the photo tools offer the panorama card";
  auto* page = view->findChild<planning::PanoramaCalculatorPage*>(QStringLiteral("panoramaCalculatorPage"));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  ASSERT_NE(page->results(), nullptr);
  EXPECT_FALSE(page->results()->shownLines().empty());
  snapshot("panorama_from_photo_tools");

  // A full sphere chosen on the page reaches the shared settings and the results.
  planning::setPanoramaSettings(planning::panoramaSettingsNotifier().value().copyWith({.full360 = true}));
  // The badge is looked up after this settle, since the page has to take up the changed settings
  // first.
  settle();
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("panoramaFullSphereBadge")), nullptr);
  snapshot("panorama_full_sphere_from_photo_tools");
  // The settings are shared beyond this page, so the defaults go back for later tests. Only
  // non-fatal checks stand between the change and this line, so a missing badge does not skip it.
  planning::setPanoramaSettings(planning::defaultPanoramaSettings);
}

}  // namespace
}  // namespace orvane::root
