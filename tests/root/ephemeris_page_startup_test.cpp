/*
 * Drives the ephemeris page inside the started application's date-time panel: its tabs, its
 * folding height, a tool shown in place of the tabs, and a request that jumps to a section. The
 * tests first get past the privacy consent, then open the panel with time scale step 0 and settle
 * before reading the page. Slider, slots and preferences outlive a single test, so teardown puts
 * back what the tests changed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/date_time_panel.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/home_panel_request.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class EphemerisPageStartupTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 900}; }

  // Runs before the base teardown because it still needs the page. The page is null when a test
  // stopped early, hence the check; removing the tab key keeps a tab chosen in one test from being
  // stored for the next.
  void TearDown() override {
    if (page() != nullptr) page()->model().closeTool();
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    orvane::testing::AppStartTest::TearDown();
  }

  // A failed ASSERT here leaves only this helper, not the calling test, so the tests check the
  // page for null themselves afterwards. The consent screen is null when no consent is being asked
  // for, and then no click is needed.
  void acceptPrivacyTerms() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    ASSERT_NE(split, nullptr);
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    ASSERT_NE(gate, nullptr);
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
  }

  home::DateTimePanel* panel() const {
    return dynamic_cast<home::DateTimePanel*>(view->findChild<QWidget*>(QStringLiteral("home.datetime")));
  }
  // Guards against a null view as well as a missing page, since teardown calls it whatever state
  // the test ended in.
  planning::EphemerisPage* page() const {
    return view ? view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris")) : nullptr;
  }
};

TEST_F(EphemerisPageStartupTest, ThePanelStacksThePageBelowTheTimeStripWithItsTabs) {
  acceptPrivacyTerms();
  ASSERT_NE(panel(), nullptr);
  planning::EphemerisPage* shown = page();
  ASSERT_NE(shown, nullptr) << "the date-time panel holds the ephemeris page";
  EXPECT_EQ(panel()->ephemerisPage(), shown);
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  EXPECT_GT(shown->height(), 4);
  EXPECT_TRUE(shown->headerRow()->isVisibleTo(shown));
  // One click has to reach the page's model, the pager and the shared slot alike, so the three are
  // compared with the same index.
  for (int tab = 0; tab < planning::EphemerisPageState::kTabCount; ++tab) {
    QTest::mouseClick(shown->tabBar()->button(tab), Qt::LeftButton);
    settle();
    EXPECT_EQ(shown->model().currentTab().value(), tab);
    EXPECT_EQ(shown->pagerIndex(), tab);
    EXPECT_EQ(planning::EphemerisSlots::instance().tabIndex.value(), tab);
    // Asks for visibility relative to the page, so the result doesn't depend on whether the page's
    // own ancestors are shown.
    EXPECT_EQ(shown->serverPlansButton()->isVisibleTo(shown), tab == 2);
    snapshot(QStringLiteral("ephemeris_page_tab_%1").arg(tab).toUtf8().constData());
  }
}

TEST_F(EphemerisPageStartupTest, TabsFoldAwayAsThePanelCloses) {
  acceptPrivacyTerms();
  planning::EphemerisPage* shown = page();
  ASSERT_NE(shown, nullptr);
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  // The level is set directly as a property and heightForWidth is asked straight away, so no
  // layout pass is needed between steps. Level 2 leaves 4 pixels; level 1.5 must lie strictly
  // between that and the open height.
  const int open = shown->heightForWidth(shown->width());
  shown->setProperty(planning::EphemerisPage::kLevelProperty, 2.0);
  EXPECT_EQ(shown->heightForWidth(shown->width()), 4);
  shown->setProperty(planning::EphemerisPage::kLevelProperty, 1.5);
  EXPECT_LT(shown->heightForWidth(shown->width()), open);
  EXPECT_GT(shown->heightForWidth(shown->width()), 4);
}

TEST_F(EphemerisPageStartupTest, AToolReplacesTheTabsAndPublishesItsHeader) {
  acceptPrivacyTerms();
  planning::EphemerisPage* shown = page();
  ASSERT_NE(shown, nullptr);
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  planning::EphemerisSlots& shared = planning::EphemerisSlots::instance();
  shown->model().openTool(planning::EmbedKind::cloudProfile);
  settle();
  ASSERT_NE(shown->toolFrame(), nullptr);
  EXPECT_TRUE(shared.headerShown.value());
  ASSERT_TRUE(shared.headerTitle.value());
  EXPECT_EQ(*shared.headerTitle.value(), QStringLiteral("Cloud Profile"));
  // No cloud profile view is built in this version: the frame says so.
  EXPECT_EQ(shown->toolView(), nullptr);
  EXPECT_NE(shown->toolFrame()->findChild<QWidget*>(QStringLiteral("ephemerisNotAvailable")), nullptr);
  ASSERT_NE(shown->toolTitle(), nullptr);
  EXPECT_EQ(shown->toolTitle()->text(), QStringLiteral("Cloud Profile"));
  // The frame shows fully with the panel open.
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  EXPECT_GT(shown->height(), 100);
  snapshot("ephemeris_page_tool_not_available");
  // Closes the tool through the shared slot instead of the page's model, which shows that the
  // published header can end the tool from outside the page. Both the frame and the header flag
  // must go.
  shared.runHeaderClose();
  settle();
  EXPECT_EQ(shown->toolFrame(), nullptr);
  EXPECT_FALSE(shared.headerShown.value());
}

TEST_F(EphemerisPageStartupTest, ASectionRequestOpensItsTabAndHighlights) {
  acceptPrivacyTerms();
  planning::EphemerisPage* shown = page();
  ASSERT_NE(shown, nullptr);
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  // The request goes to a shared publisher, not to the page, so the tab change and the highlight
  // below prove that the page listens to it.
  planning::HomePanelRequests::instance().publish({.featurePath = "ephemeris.weather.clouds", .tabIndex = 4});
  settle();
  EXPECT_EQ(shown->model().currentTab().value(), 4);
  EXPECT_EQ(shown->pagerIndex(), 4);
  EXPECT_EQ(shown->model().highlightedSection().value(), "ephemeris.weather.clouds");
  snapshot("ephemeris_page_section_request");
}

}  // namespace
}  // namespace orvane::root
