// The offline flow on the user's path: the home menu's offline entry frames
// an area on the home map, confirms it into the summary and goes back.

#include <gtest/gtest.h>

#include <QDir>
#include <QAbstractButton>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_entry.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_menu_button.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/task_runner.h"
#include "user_data/offline_regions/offline_flow_state.h"
#include "user_data/offline_regions/ui/area_frame_overlay.h"
#include "user_data/offline_regions/ui/offline_flow_sheet.h"

namespace orvane::root {
namespace {

// Starts with the terms accepted and follows the offline flow on two sides: the process-wide flow
// state, which holds the step and the framed region, and the sheet, whose step view has to follow
// that state.
class OfflineRegionsPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which starts the application; otherwise the consent screen
    // could stand in front of the home page.
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
    settle();
  }
  void TearDown() override {
    // Closed while the application still stands. The flow state is a singleton, so an open flow
    // would carry its step over into the next test.
    user_data::closeOfflineFlow();
    orvane::testing::AppStartTest::TearDown();
  }
  // Searches every route, so the result does not depend on which page is on top; null when the
  // gate or the home page behind it is not found.
  home::HomePage* homePage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<home::HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<PrivacyGate*>(split->map())) return dynamic_cast<home::HomePage*>(gate->content());
    }
    return nullptr;
  }
  user_data::OfflineFlowState& flow = user_data::OfflineFlowState::instance();
};

TEST_F(OfflineRegionsPathTest, TheMenusOfflineEntryFramesAnAreaOnTheHomeMap) {
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  QTest::mouseClick(page->mapPresentation()->menuButton()->button(), Qt::LeftButton);
  settle();
  auto* menu = dynamic_cast<home::HomeMenu*>(currentPage());
  ASSERT_NE(menu, nullptr);
  auto* entry = dynamic_cast<home::HomeMenuEntry*>(menu->entryTitled(QStringLiteral("Offline setup")));
  ASSERT_NE(entry, nullptr) << "the explore section offers the offline entry";
  menu->body()->ensureWidgetVisible(entry);
  settle();
  QTest::mouseClick(entry->tapArea(), Qt::LeftButton, {}, entry->tapArea()->rect().center());
  // The sheet need not exist as soon as the click returns, so the loop runs until it is registered
  // as the current one.
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return user_data::currentOfflineFlowSheet() != nullptr; }));
  settle();
  EXPECT_EQ(flow.offlineFlowStep.value(), user_data::OfflineFlowStep::selectRegion);
  user_data::OfflineFlowSheet* sheet = user_data::currentOfflineFlowSheet();
  ASSERT_NE(sheet->stepView(), nullptr);
  EXPECT_EQ(sheet->stepView()->objectName(), "offline_area_picker");
  auto* frame = view->findChild<QWidget*>("area_frame_overlay");
  ASSERT_NE(frame, nullptr) << "the home map carries the area frame";
  snapshot("offline_select_area_from_menu");

  // An area framed on the map goes on to the summary.
  flow.areaFrameRegion.setValue(user_data::OfflineRegion{45.5, 45.2, 10.4, 10.1});
  // The region went straight into the flow state and not through a drag of the overlay, so the
  // steps from here test the confirm button and the change of step, not the handling of the frame.
  auto* confirm = sheet->findChild<QPushButton*>("offline_region_confirm");
  ASSERT_NE(confirm, nullptr);
  QTest::mouseClick(confirm, Qt::LeftButton);
  ASSERT_TRUE(orvane::testing::runLoopUntil([this] { return flow.offlineFlowStep.value() == user_data::OfflineFlowStep::summary; }));
  // The step value can change before the sheet has swapped its view, so this second wait gives the
  // summary time to appear before the snapshot.
  orvane::testing::runLoopUntil([sheet] { return sheet->stepView() && sheet->stepView()->objectName() == "offline_summary"; });
  snapshot("offline_summary_from_menu");
  // TearDown closes the flow once more, so closeOfflineFlow() has to accept a flow that is already
  // closed.
  user_data::closeOfflineFlow();
  settle();
  EXPECT_EQ(user_data::currentOfflineFlowSheet(), nullptr);
}

}  // namespace
}  // namespace orvane::root
