// The deep-sky object card on the user's path: in tonight's-sky card of the
// ephemeris page's Astro tab, the deep-sky catalogue's first result opens its
// object card when its details toggle is pressed.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>

#include "home/date_time/time_slider_state.h"
#include "common/widgets/device/device_buttons.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/deep_sky/ui/deep_sky_catalogue_browser.h"
#include "planning/deep_sky/ui/deep_sky_catalogue_tab.h"
#include "planning/deep_sky/ui/deep_sky_object_card.h"
#include "planning/deep_sky/ui/deep_sky_result_row.h"
#include "planning/deep_sky/ui/fact_box.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/astro/ui/astro_target_views.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

// Follows the same path as a user in a 900 by 1000 view. It has two ways to wait: settle() up to
// the opening of tonight's-sky card, and pump() after it, which does not wait for animations to
// end.
class DeepSkyObjectCardPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }

  // The slider state, preferences and target slots are singletons that outlive the application
  // started here, so they are reset before the base class tears it down.
  void TearDown() override {
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    planning::AstroTargetSlots::instance().resetForTesting();
    orvane::testing::AppStartTest::TearDown();
  }

  // Events and microtasks only: the tonight's-sky card's loading spinners
  // turn until their background work ends, so its animations never settle.
  void pump() {
    // Microtasks run first because they may post events, which processEvents then delivers. Layout
    // requests posted along the way are sent last, so widget geometry is current when the test
    // clicks or measures. The animation clock is not moved here.
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
};

TEST_F(DeepSkyObjectCardPathTest, TheCatalogueDetailsToggleOpensTheObjectCard) {
  settle();
  auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
  ASSERT_NE(split, nullptr);
  auto* gate = dynamic_cast<PrivacyGate*>(split->map());
  ASSERT_NE(gate, nullptr);
  if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  settle();

  auto* page = view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris"));
  ASSERT_NE(page, nullptr);
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  QTest::mouseClick(page->tabBar()->button(0), Qt::LeftButton);
  settle();
  QWidget* tile = page->findChild<QWidget*>(QStringLiteral("ephemeris.astro.targets"));
  ASSERT_NE(tile, nullptr);
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
  pump();
  QWidget* cardTitle = view->findChild<QWidget*>(QStringLiteral("cardTitle"));
  ASSERT_NE(cardTitle, nullptr);
  auto* astroCard = dynamic_cast<planning::AstroTargetCard*>(cardTitle->parentWidget());
  ASSERT_NE(astroCard, nullptr);
  auto* chip = astroCard->findChild<QWidget*>(QStringLiteral("deep_sky_catalog"));
  ASSERT_NE(chip, nullptr);
  QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
  auto* tab = dynamic_cast<planning::DeepSkyCatalogueTab*>(
      astroCard->findChild<QWidget*>(QStringLiteral("deepSkyCatalogueTab")));
  ASSERT_NE(tab, nullptr);
  // The browser exists only once the catalogue has loaded. A timeout ends the test here rather
  // than at a null dereference below.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return tab->browser() != nullptr; }, std::chrono::seconds(60)));
  pump();

  // at() throws on an empty list, so a catalogue without results fails the test instead of reading
  // past the end.
  planning::DeepSkyResultRow* row = tab->browser()->resultList()->rows().at(0);
  QTest::mouseClick(row->detailsToggle(), Qt::LeftButton, {}, row->detailsToggle()->rect().center());
  pump();
  // The row is fetched again because the toggle may make the list rebuild its rows, after which
  // the earlier pointer could no longer be relied on.
  row = tab->browser()->resultList()->rows().at(0);
  ASSERT_TRUE(row->isExpanded());
  auto* card = dynamic_cast<planning::DeepSkyObjectCard*>(row->card());
  ASSERT_NE(card, nullptr) << "start-up gives the expanded row the object card";
  // Matching ids show that the card was built for this row's object and not for another one.
  EXPECT_EQ(card->object().id, row->object().id);
  QStringList labels;
  // findChildren searches the whole subtree, and the cast picks out the fact boxes among all the
  // widgets. Labels are gathered in child order, which the checks for the first and second label
  // depend on.
  for (const QWidget* child : card->findChildren<QWidget*>()) {
    if (const auto* fact = dynamic_cast<const planning::FactBox*>(child)) labels << fact->label();
  }
  // Must be an ASSERT: the two lines below index the list, which is out of range with fewer than
  // two labels.
  ASSERT_GE(labels.size(), 2);
  EXPECT_EQ(labels[0], "RA");
  EXPECT_EQ(labels[1], "Dec");
  EXPECT_TRUE(labels.contains("Alt / Az")) << "the app set up the planning context";
  astroCard->findChild<QScrollArea*>()->ensureWidgetVisible(card, 0, 0);
  // The row grows open and the card to its content (180 ms each).
  for (int i = 0; i < 4; ++i) {
    clock.advance(std::chrono::milliseconds(200));
    pump();
  }
  snapshot("deep_sky_object_card_in_catalogue");
}

}  // namespace
}  // namespace orvane::root
