// The deep-sky catalogue on the user's path: the ephemeris page's Astro tab
// opens tonight's-sky card, whose deep-sky catalogue section is the catalogue
// tab with its browser.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>

#include "home/date_time/time_slider_state.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/deep_sky/ui/deep_sky_catalogue_browser.h"
#include "planning/deep_sky/ui/deep_sky_catalogue_tab.h"
#include "planning/deep_sky/ui/deep_sky_result_row.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/astro/ui/astro_target_views.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

// Runs the path in a view of 900 by 1000 and undoes what it leaves in process-wide state: the
// scale step, the stored consent, the stored tab index and the target slots.
class DeepSkyCataloguePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }

  void TearDown() override {
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    // The path clicks a tab of the ephemeris page; without this key the next page does not start
    // from a tab index stored by this test.
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    planning::AstroTargetSlots::instance().resetForTesting();
    orvane::testing::AppStartTest::TearDown();
  }

  void acceptPrivacyTerms() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    ASSERT_NE(split, nullptr);
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    ASSERT_NE(gate, nullptr);
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
  }
};

TEST_F(DeepSkyCataloguePathTest, TonightsSkyCardListsTheCatalogueTab) {
  acceptPrivacyTerms();
  // The lookup matches object name and type together, so a widget of another class under this name
  // also gives null.
  auto* page = view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris"));
  ASSERT_NE(page, nullptr);
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  QTest::mouseClick(page->tabBar()->button(0), Qt::LeftButton);
  settle();
  QWidget* tile = page->findChild<QWidget*>(QStringLiteral("ephemeris.astro.targets"));
  ASSERT_NE(tile, nullptr) << "the Astro tab shows tonight's-sky tile";
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
  settle();

  // The card is reached through its title: the first widget named cardTitle in the view must have
  // the card as its direct parent. A title wrapped in a further container would fail the cast
  // below.
  QWidget* cardTitle = view->findChild<QWidget*>(QStringLiteral("cardTitle"));
  ASSERT_NE(cardTitle, nullptr) << "tonight's-sky card is open";
  auto* card = dynamic_cast<planning::AstroTargetCard*>(cardTitle->parentWidget());
  ASSERT_NE(card, nullptr);
  auto* chip = card->findChild<QWidget*>(QStringLiteral("deep_sky_catalog"));
  ASSERT_NE(chip, nullptr) << "the card's shortcut to the catalogue";
  QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
  settle();
  // The section is found by name as a plain widget and then cast, so a placeholder of another type
  // under the same name fails the assertion.
  auto* tab = dynamic_cast<planning::DeepSkyCatalogueTab*>(card->findChild<QWidget*>(QStringLiteral("deepSkyCatalogueTab")));
  ASSERT_NE(tab, nullptr) << "the catalogue section is the catalogue tab";
  EXPECT_TRUE(tab->showTitle());
  // browser() stays null until the catalogue has loaded, so the test waits up to 60 seconds. The
  // result is asserted because the lines below dereference the browser.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return tab->browser() != nullptr; }, std::chrono::seconds(60)))
      << "the packaged catalogue loads";
  settle();
  // Takes the first scroll area inside the card and brings the tab into it with no margin, so that
  // the snapshot shows the tab.
  card->findChild<QScrollArea*>()->ensureWidgetVisible(tab, 0, 0);
  settle();
  EXPECT_GT(tab->browser()->results().size(), 0u);
  // The two counts are checked apart: the search may find any number of results above zero, but
  // the rows built for them must match the listing limit exactly.
  EXPECT_EQ(tab->browser()->resultList()->rows().size(), planning::kDeepSkyListedResults);
  snapshot("deep_sky_catalogue_tab_in_tonights_sky");
}

}  // namespace
}  // namespace orvane::root
