// From the board's "eclipse" card to the exposure table: the catalogue lists
// the coming eclipses, a row seen from the planning place opens on its local
// details with the player, the player goes full screen and back, and the
// Auto Shoot button opens that eclipse's exposure table.
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/settings/display_settings.h"
#include "common/settings/exposure_settings.h"
#include "home/front_page/card_set.h"
#include "home/front_page/stored_front_pages.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_tile.h"
#include "map/pins/home_map_pins.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "planning/eclipse_catalogue/details/eclipse_auto_shoot_button.h"
#include "planning/eclipse_catalogue/details/eclipse_local_details.h"
#include "planning/eclipse_catalogue/eclipse_browser_state.h"
#include "planning/eclipse_catalogue/eclipse_filter_preferences.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_canvas.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_full_screen.h"
#include "planning/eclipse_catalogue/ui/eclipse_catalogue_view.h"
#include "planning/eclipse_catalogue/ui/eclipse_list.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_table_page.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"

namespace orvane::root {
namespace {

// Walks one long path through the running application with real mouse clicks, from a board holding
// a single card to the exposure table of an eclipse. The steps depend on each other: the pin sets
// the planning place, the place decides which row gets a player and a button, and the open row's
// peak is what the table must show. Since widgets may be built again between steps, the test polls
// with settleUntil and looks them up afresh through shown() and detailsIn(). Settings, pin and
// front pages are shared by the process, so TearDown puts them back.
class EclipseAutoShootPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {520, 1200}; }
  void SetUp() override {
    // The consent is stored before the base SetUp runs, so the application finds the terms
    // accepted.
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    // Filters saved by an earlier test would narrow the list and could hide the rows this path
    // needs.
    for (const char* key : {planning::kEclipseVisibleHereOnlyPreference, planning::kEclipseFamilyPreference,
                            planning::kEclipseKindPreference, planning::kEclipseYearPreference,
                            planning::kLastEclipsePeakPreference})
      platform::Preferences::instance().remove(key);
    common::exposureSettings().resetForTesting();
    orvane::testing::AppStartTest::SetUp();
  }
  void TearDown() override {
    // These objects outlive the test. Whatever is left in them would reach the next one, so they
    // are put back even when the test stopped early on an ASSERT.
    common::DisplaySettings::instance().frontPages() = frontPagesBefore;
    map::cameraPinLocation().setValue(std::nullopt);
    common::PlanningContext::instance().clearPlanningTime();
    common::exposureSettings().resetForTesting();
    planning::EclipseOverlayInputs::instance().eclipseSelectionFlag.setValue(false);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::AppStartTest::TearDown();
  }
  template <typename T>
  T* shown() const {
    // Searches by dynamic_cast and takes the first visible match. Hidden pages, such as one
    // covered by another route, are passed over; null means that no such widget is showing.
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(widget); found && found->isVisible()) return found;
    }
    return nullptr;
  }
  bool settleUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(180)) {
    return orvane::testing::runLoopUntil(
        [&] {
          // Each poll moves the manual clock by one 16 ms frame, so animations and timed work go
          // on while the condition is awaited.
          clock.advance(std::chrono::milliseconds(16));
          platform::drainMicrotasks();
          // Widgets released with deleteLater are destroyed here, so that the condition does not
          // find one that is already on its way out.
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          return done();
        },
        limit);
  }
  // Moves animation time on until route transitions have ended.
  void pump() {
    // 40 steps of 16 ms make 640 ms of animation time.
    for (int i = 0; i < 40; ++i) {
      clock.advance(std::chrono::milliseconds(16));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The local details under the list's open row, else null.
  static planning::EclipseLocalDetails* detailsIn(const planning::EclipseList* list) {
    // Callers pass catalogue->list() straight in, and that may be null while the catalogue has no
    // list to show.
    if (list == nullptr) return nullptr;
    for (QWidget* widget : list->findChildren<QWidget*>()) {
      if (auto* details = dynamic_cast<planning::EclipseLocalDetails*>(widget)) return details;
    }
    return nullptr;
  }

  // Read when the fixture is constructed, before SetUp or the test body can change the pages.
  std::vector<common::FrontPage> frontPagesBefore = common::DisplaySettings::instance().frontPages();
};

TEST_F(EclipseAutoShootPathTest, TheEclipseCardLeadsThroughTheDetailsAndThePlayerToTheExposureTable) {
  settle();
  // The camera pin in New Orleans: the planning place follows it.
  const common::GeoPoint newOrleans{29.95, -90.07};
  map::cameraPinLocation().setValue(newOrleans);
  // The place follows the pin with a delay. Going on earlier would work out the eclipses for the
  // former place.
  ASSERT_TRUE(settleUntil([&] { return common::PlanningContext::instance().place().value() == newOrleans; },
                          std::chrono::seconds(20)));
  common::DisplaySettings::instance().frontPages() = {
      home::toFrontPage(home::newCardSet(std::nullopt, std::nullopt, std::vector<std::string>{"eclipse"}))};
  platform::runDetached(root->navigator().pushNamed(home::kFrontPageRoute));
  settle();
  auto* tile = view->findChild<home::ToolCardTile*>(QStringLiteral("toolCard.eclipse"));
  ASSERT_NE(tile, nullptr);
  QTest::mouseClick(tile, Qt::LeftButton);
  ASSERT_TRUE(settleUntil([&] { return shown<planning::EclipseCatalogueView>() != nullptr; }));
  planning::EclipseCatalogueView* catalogue = shown<planning::EclipseCatalogueView>();
  ASSERT_TRUE(settleUntil([&] { return catalogue->list() != nullptr; }));

  // The first coming eclipse seen from here opens on its details and player.
  planning::EclipseLocalDetails* details = nullptr;
  // The count is taken once, but the list and its rows are fetched again on each pass because
  // opening a row may rebuild them.
  const std::size_t rowCount = catalogue->list()->rows().size();
  for (std::size_t i = 0; i < rowCount && details == nullptr; ++i) {
    planning::EclipseRow* row = catalogue->list()->rows()[i];
    // The peak is copied before the click, since the row may be gone afterwards. It identifies the
    // eclipse across rebuilds.
    const std::int64_t peak = row->params().entry.peakMs;
    QTest::mouseClick(row->expandArrow(), Qt::LeftButton);
    // Both conditions are needed: the state names the open row, and the details widget shows that
    // the list has caught up with it.
    ASSERT_TRUE(settleUntil([&] {
      return catalogue->state().expandedPeak() == peak && detailsIn(catalogue->list()) != nullptr;
    }, std::chrono::seconds(20)));
    // The list may build the open row again meanwhile: look it up each time.
    if (settleUntil([&] {
          // A row whose eclipse is not seen from here does not get both a button and a player. Its
          // wait runs out after five seconds, details stays null and the loop tries the next row.
          auto* opened = detailsIn(catalogue->list());
          return opened != nullptr && opened->autoShootButton() != nullptr && opened->player() != nullptr;
        }, std::chrono::seconds(5))) {
      details = detailsIn(catalogue->list());
    }
  }
  ASSERT_NE(details, nullptr) << "an eclipse of the next ten years is seen from New Orleans";
  pump();
  snapshot("eclipse_auto_shoot_path_details");

  // The player's full-screen page, and back.
  planning::EclipsePlayer* player = details->player();
  // The button sits on the sky zoom control inside the player's canvas, hence the chain of calls.
  QTest::mouseClick(player->canvas()->skyZoom()->fullScreenButton(), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([&] { return shown<planning::EclipsePlayerFullScreen>() != nullptr; },
                          std::chrono::seconds(20)));
  pump();
  snapshot("eclipse_auto_shoot_path_player_full_screen");
  QTest::mouseClick(shown<planning::EclipsePlayerFullScreen>()->view()->closeButton(), Qt::LeftButton);
  // Waits until the full-screen page is no longer visible, so that the next click reaches the
  // catalogue beneath it.
  ASSERT_TRUE(settleUntil([&] { return shown<planning::EclipsePlayerFullScreen>() == nullptr; },
                          std::chrono::seconds(20)));
  pump();

  // The Auto Shoot button opens the exposure table of that eclipse.
  ASSERT_TRUE(settleUntil([&] {
    // The details found before the full-screen visit may have been replaced, so the button is
    // looked up again and must be visible before it is clicked.
    auto* again = detailsIn(catalogue->list());
    return again != nullptr && again->autoShootButton() != nullptr && again->autoShootButton()->isVisible();
  }, std::chrono::seconds(20)));
  details = detailsIn(catalogue->list());
  // Taken from the state just before the click. If no row were open the value would be 0 and the
  // comparison with the table's entry would fail.
  const std::int64_t peak = catalogue->state().expandedPeak().value_or(0);
  QTest::mouseClick(details->autoShootButton(), Qt::LeftButton);
  planning::EclipseExposureTablePage* table = nullptr;
  ASSERT_TRUE(settleUntil([&] {
    // The cast gives null while another page is on top. Once the table page is there, its rows
    // count only after loading has ended, and the last assignment is the one used below.
    table = dynamic_cast<planning::EclipseExposureTablePage*>(root->navigator().currentRoute()->page());
    return table != nullptr && !table->state().loading();
  }, std::chrono::seconds(30)));
  EXPECT_EQ(table->state().inputs().entry.peakMs, peak);
  EXPECT_FALSE(table->rowViews().empty()) << "the eclipse is seen from here, so the table has rows";
  EXPECT_EQ(common::PlanningContext::instance().place().value(), newOrleans) << "the place stays on the pin";
  pump();
  snapshot("eclipse_auto_shoot_path_table");
  root->navigator().pop();
  pump();
}

}  // namespace
}  // namespace orvane::root
