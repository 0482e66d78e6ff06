// The satellite pass panel opens from the station passes tile of the
// ephemeris page's sky-objects tab.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "aerospace/station_transits/ui/station_pass_card.h"
#include "home/date_time/time_slider_state.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/ephemeris/sky_objects/ui/sky_objects_tab_view.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class StationPassPanelPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }
  void TearDown() override {
    if (auto* shown = page()) shown->model().closeTool();
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    orvane::testing::AppStartTest::TearDown();
  }
  planning::EphemerisPage* page() const {
    return view ? view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris")) : nullptr;
  }
};

TEST_F(StationPassPanelPathTest, TheStationPassesTileOpensThePassPanel) {
  settle();
  auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
  ASSERT_NE(split, nullptr);
  auto* gate = dynamic_cast<PrivacyGate*>(split->map());
  ASSERT_NE(gate, nullptr);
  if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  settle();
  planning::EphemerisPage* shown = page();
  ASSERT_NE(shown, nullptr);
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  planning::ephemeris::SkyObjectsTabView* tab = nullptr;
  for (int index = 0; index < planning::EphemerisPageState::kTabCount && !tab; ++index) {
    QTest::mouseClick(shown->tabBar()->button(index), Qt::LeftButton);
    settle();
    // The tab view has no meta-object of its own: it is told apart by type.
    for (QWidget* widget : shown->findChildren<QWidget*>()) {
      auto* candidate = dynamic_cast<planning::ephemeris::SkyObjectsTabView*>(widget);
      if (candidate && candidate->isVisible()) tab = candidate;
    }
  }
  ASSERT_NE(tab, nullptr) << "a tab shows the sky objects";
  tab->tileRow()->tileViews()[0]->tile().tap();
  settle();
  ASSERT_NE(shown->toolView(), nullptr);
  auto* card = dynamic_cast<aerospace::StationPassCard*>(shown->toolView());
  ASSERT_NE(card, nullptr) << "the station passes tool is the pass panel";
  // The panel shows fully with the date-time panel open.
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  // No pass search is installed in this version: the panel says so.
  EXPECT_FALSE(card->state().passes);
  EXPECT_FALSE(card->state().loading);
  snapshot("station_pass_panel_from_ephemeris");
}

}  // namespace
}  // namespace orvane::root
