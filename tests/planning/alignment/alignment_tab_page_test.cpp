/*
 * Builds a whole ephemeris page in a window, selects a tab and checks that the widget appearing
 * there is an alignment tab that has picked up the scene pin's label. The tab bodies, the pin and
 * the finder state outlive the test, so the bodies are copied first and put back at the end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "root/locales/message_classes.h"
#include "planning/alignment/alignment_tab_registration.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

// The Alignment tab as the user reaches it: the ephemeris page's third tab,
// built by the body that start-up registers.
TEST(AlignmentTabOnThePage, TheThirdTabOfTheEphemerisPageIsTheAlignmentTab) {
  resetAlignmentStateForTesting();
  alignmentState().preferencesLoaded = true;
  const EphemerisTabBodies saved = ephemerisTabBodies();
  registerAlignmentTab();
  map::scenePinLocation().setValue(common::GeoPoint{46.0, 8.0});
  map::sceneLabel().setValue("Tower");
  alignmentState().event = AlignEvent::sunset;

  QWidget window;
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  window.resize(420, 420);
  EphemerisPanelHost host;
  host.level = [] { return 0.0; };
  auto* page = new EphemerisPage(host, &window);
  page->setGeometry(0, 0, 420, std::max(page->heightForWidth(420), 300));
  window.show();
  // Tab indices start at 0, so 2 is the third tab.
  page->model().selectTab(2);
  // The cast gives null for a missing body as well as for one of another type, so the wait covers
  // both.
  ASSERT_TRUE(testing::runLoopUntil([&] { return dynamic_cast<AlignmentTab*>(page->tabBody(2)) != nullptr; }));
  auto* tab = dynamic_cast<AlignmentTab*>(page->tabBody(2));
  EXPECT_EQ(tab->headerTiles()[0].value, "Tower");
  // The condition cannot become true, so this just runs the event loop for 300 ms before the
  // snapshot.
  testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/alignment_tab_on_page.png"));

  // Deleted before the pin is cleared, so that no live page reacts to that change.
  delete page;
  ephemerisTabBodies() = saved;
  map::scenePinLocation().setValue(std::nullopt);
  resetAlignmentStateForTesting();
}

}  // namespace
}  // namespace orvane::planning
