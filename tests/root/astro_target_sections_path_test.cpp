// The constellations panel and the stars card on the user's path: the
// ephemeris page's Astro tab opens tonight's-sky card, whose constellations
// and stars sections list the night's constellations and bright stars;
// tapping one moves the planning time to its best moment and makes it the
// selected sky target.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>

#include "common/context/planning_context.h"
#include "home/date_time/time_slider_state.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/deep_sky/constellation_selection.h"
#include "planning/deep_sky/star_selection.h"
#include "planning/deep_sky/ui/constellations_tonight_panel.h"
#include "planning/deep_sky/ui/night_stars_card.h"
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

// Each test starts the application through the base fixture and reaches the card by clicks on the
// real pages. The slider, the selections, the card slots and the planning time are process-wide,
// so what a test changes there is put back in TearDown(), or the next test would start from it.
class AstroTargetSectionsPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }

  void TearDown() override {
    // openTonightsSky() sets step 0; the slider state outlives the fixture, so the test leaves it
    // at step 4 instead.
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    planning::selectedConstellation().setValue(std::nullopt);
    planning::embeddedStarNotifier().setValue(std::nullopt);
    planning::AstroTargetSlots::instance().resetForTesting();
    common::PlanningContext::instance().clearPlanningTime();
    orvane::testing::AppStartTest::TearDown();
  }

  // Runs the loop and moves the animation clock by a few frames: the loading
  // rings of the card's sections never settle.
  void pump() {
    // Three passes give the animations 300 ms in all, a fixed amount because a wait for stillness
    // would not end while a ring turns. Microtasks run first so that events they post are handled
    // in the same pass; deferred deletes are sent by hand because processEvents() alone does not
    // deliver them.
    for (int i = 0; i < 3; ++i) {
      clock.advance(std::chrono::milliseconds(100));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  void acceptPrivacyTerms() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    ASSERT_NE(split, nullptr);
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    ASSERT_NE(gate, nullptr);
    // A null consent screen means the terms are not being asked for, so there is nothing to click.
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
  }

  // Tonight's-sky card of the Astro tab on a winter evening at Paris, scrolled
  // to the section of `chipName`.
  planning::AstroTargetCard* openTonightsSky(const char* chipName) {
    // The terms come first because the home content sits behind the gate. ASSERT_* needs a void
    // function, so a failed lookup here records an EXPECT failure and returns null, and the tests
    // stop on that null.
    acceptPrivacyTerms();
    common::setPlanningLocation({48.85, 2.35});
    // 20:00 UTC is 21:00 in Paris in January, well after sunset. A fixed place and time keep the
    // night's ranking independent of the day the test runs.
    common::PlanningContext::instance().applyPlanningTime(base::DateTime::utc(2026, 1, 18, 20));
    auto* page = view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris"));
    EXPECT_NE(page, nullptr);
    if (page == nullptr) return nullptr;
    home::TimeSliderState::instance().setTimeScaleStep(0);
    pump();
    QTest::mouseClick(page->tabBar()->button(0), Qt::LeftButton);
    pump();
    QWidget* tile = page->findChild<QWidget*>(QStringLiteral("ephemeris.astro.targets"));
    EXPECT_NE(tile, nullptr) << "the Astro tab shows tonight's-sky tile";
    if (tile == nullptr) return nullptr;
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    pump();
    // The card is reached through its title: the title's direct parent must be the
    // AstroTargetCard, so another kind of card fails the cast instead of being taken for this one.
    QWidget* cardTitle = view->findChild<QWidget*>(QStringLiteral("cardTitle"));
    EXPECT_NE(cardTitle, nullptr) << "tonight's-sky card is open";
    if (cardTitle == nullptr) return nullptr;
    auto* card = dynamic_cast<planning::AstroTargetCard*>(cardTitle->parentWidget());
    EXPECT_NE(card, nullptr);
    if (card == nullptr) return nullptr;
    auto* chip = card->findChild<QWidget*>(QString::fromLatin1(chipName));
    EXPECT_NE(chip, nullptr) << "the card's shortcut to " << chipName;
    if (chip == nullptr) return nullptr;
    QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
    pump();
    return card;
  }
};

TEST_F(AstroTargetSectionsPathTest, TonightsSkyCardListsTheNightsConstellations) {
  planning::AstroTargetCard* card = openTonightsSky("constellations");
  ASSERT_NE(card, nullptr);
  auto* panel = dynamic_cast<planning::ConstellationsTonightPanel*>(
      card->findChild<QWidget*>(QStringLiteral("constellationsTonightPanel")));
  ASSERT_NE(panel, nullptr) << "the constellations section is the constellations panel";
  EXPECT_TRUE(panel->showTitle());
  // Rows alone are not enough: while a layout is pending their positions can still change, and the
  // click further down needs settled geometry.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !panel->rows().empty() && !panel->layoutPending(); },
                                            std::chrono::seconds(60)))
      << "the packaged bright-star list loads and the night is ranked";
  pump();
  // The pump before lets the final sizes reach the scroll area; the one after lets the scrolled
  // position take effect before the snapshot.
  card->findChild<QScrollArea*>()->ensureWidgetVisible(panel, 0, 0);
  pump();
  snapshot("constellations_panel_in_tonights_sky");

  planning::ConstellationRowView* first = panel->rows().front();
  // Key and best time are copied before the tap, since the tap changes the planning time and the
  // selection, and the rows may be rebuilt while pump() runs. `first` is not touched after the
  // click.
  const std::string abbreviation = first->row().key;
  const std::int64_t best = first->row().ranking.best.timeMs;
  QTest::mouseClick(first->head(), Qt::LeftButton);
  pump();
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), best);
  ASSERT_TRUE(planning::selectedConstellation().value());
  EXPECT_EQ(planning::selectedConstellation().value()->abbreviation, abbreviation);
  EXPECT_TRUE(planning::AstroTargetSlots::instance().flags().constellationsShown);
}

TEST_F(AstroTargetSectionsPathTest, TonightsSkyCardListsTheNightsBrightStars) {
  planning::AstroTargetCard* card = openTonightsSky("stars");
  ASSERT_NE(card, nullptr);
  auto* stars = dynamic_cast<planning::NightStarsCard*>(card->findChild<QWidget*>(QStringLiteral("nightStarsCard")));
  ASSERT_NE(stars, nullptr) << "the stars section is the stars card";
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !stars->rows().empty() && !stars->layoutPending(); },
                                            std::chrono::seconds(60)))
      << "the packaged bright-star list loads and the night is ranked";
  pump();
  card->findChild<QScrollArea*>()->ensureWidgetVisible(stars, 0, 0);
  pump();
  snapshot("stars_card_in_tonights_sky");

  // The stars card shows its stars in the same row view as the constellations, but here the row's
  // key is the star's name, and the tap ends in the embedded star notifier.
  planning::ConstellationRowView* first = stars->rows().front();
  const std::string name = first->row().key;
  const std::int64_t best = first->row().ranking.best.timeMs;
  QTest::mouseClick(first->head(), Qt::LeftButton);
  pump();
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), best);
  ASSERT_TRUE(planning::embeddedStarNotifier().value());
  EXPECT_EQ(planning::embeddedStarNotifier().value()->name, name);
  EXPECT_TRUE(planning::starEmbedActive());
}

// The star list stays loaded for the run: a card opened again builds its
// stars section with its rows at once, before the card is on screen.
TEST_F(AstroTargetSectionsPathTest, TonightsSkyCardOpensAgainOnceTheStarsAreLoaded) {
  planning::AstroTargetCard* card = openTonightsSky("stars");
  ASSERT_NE(card, nullptr);
  auto* stars = dynamic_cast<planning::NightStarsCard*>(card->findChild<QWidget*>(QStringLiteral("nightStarsCard")));
  ASSERT_NE(stars, nullptr);
  // Waiting here makes sure the star list is loaded even when this test runs alone or first.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !stars->rows().empty() && !stars->layoutPending(); },
                                            std::chrono::seconds(60)));
  // Popping the route closes the card, so `card` and `stars` must not be used from here on. The
  // null check on the title below also ensures that the next search finds the second card's title.
  root->navigator().pop();
  pump();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(view->findChild<QWidget*>(QStringLiteral("cardTitle")), nullptr) << "the first card is closed";

  // openTonightsSky() is not needed again: the terms are accepted and the page is still on the
  // Astro tab, so a click on the tile is enough.
  auto* page = view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris"));
  ASSERT_NE(page, nullptr);
  QWidget* tile = page->findChild<QWidget*>(QStringLiteral("ephemeris.astro.targets"));
  ASSERT_NE(tile, nullptr);
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
  pump();
  QWidget* title = view->findChild<QWidget*>(QStringLiteral("cardTitle"));
  ASSERT_NE(title, nullptr) << "tonight's-sky card opens a second time";
  auto* again = dynamic_cast<planning::AstroTargetCard*>(title->parentWidget());
  ASSERT_NE(again, nullptr);
  auto* starsAgain =
      dynamic_cast<planning::NightStarsCard*>(again->findChild<QWidget*>(QStringLiteral("nightStarsCard")));
  ASSERT_NE(starsAgain, nullptr);
  // Only pump() lies between the tap and this check. A runLoopUntil() here would also accept rows
  // that arrive late, which is what the test rules out.
  EXPECT_FALSE(starsAgain->rows().empty()) << "the loaded stars are listed at once";
}

}  // namespace
}  // namespace orvane::root
