#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/astro/ports.h"
#include "planning/ephemeris/astro/ui/astro_tab_body.h"
#include "planning/ephemeris/astro/ui/astro_target_views.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;

class AstroTabViewTest : public ::testing::Test {
 protected:
  // The shared slots and preferences are cleared before any widget exists, so nothing is built
  // from what an earlier test left behind.
  void SetUp() override {
    AstroTargetSlots::instance().resetForTesting();
    platform::Preferences::instance().clear();
    window = std::make_unique<QWidget>();
    window->resize(420, 800);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(420, 800);
    window->show();
    page = new QWidget;
    // The push is started and not waited for; settle() below brings the page into place.
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(page)));
    settle();
  }
  void TearDown() override {
    while (navigator->canPop()) navigator->pop();
    // Settling once after the pops and once after the window is gone lets deferred deletions run
    // at both stages.
    settle();
    window.reset();
    settle();
    // Cleared after the window, so no tab is left that could call functions holding references to
    // a finished test's locals.
    astroTabFeaturesPort.clear();
    AstroTargetSlots::instance().resetForTesting();
  }
  // Finishes animations, then runs microtasks, posted events and deferred deletions. One step can
  // leave work for an earlier one, for example an event that queues a microtask, hence the
  // repeated rounds. Deferred deletions are sent explicitly because processEvents() alone does not
  // carry them out here.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // Joins a tile as "title: value / hint", so one comparison covers all three. An unknown key
  // gives an empty string, which fails any comparison with a real tile.
  std::string tileText(AstroTabBody* body, const char* key) {
    for (EphemerisTileView* view : body->tiles()->tileViews()) {
      const EphemerisTile& tile = view->tile();
      if (tile.key == key) return (tile.title + ": " + tile.value + " / " + tile.hint).toStdString();
    }
    return {};
  }
  AstroTabBody* openBody(DateTime now, AstroTabBody::ToolOpener opener = {}) {
    // The body gets a clock frozen at the given time, so its tiles do not depend on the day the
    // test runs. The page is its parent and deletes it.
    auto* body = new AstroTabBody(page, std::move(opener), [now] { return now; });
    body->resize(420, 120);
    body->show();
    settle();
    return body;
  }

  // Pins the local zone to UTC, so dates shown as month and day come out the same on any machine.
  orvane::testing::ScopedTimeZone zone{"UTC"};
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* page = nullptr;
};

TEST_F(AstroTabViewTest, TilesShowTheNextMajorShowerAndEclipseAfterNow) {
  // Gives a full name to one code and passes others through, which shows that the tile takes its
  // name from the port.
  astroTabFeaturesPort.fill({.meteorShowerName = [](const std::string& code, const std::string&) {
    return code == "QUA" ? std::string("Quadrantids") : code;
  }});
  AstroTabBody* body = openBody(DateTime::utc(2026, 12, 20, 12));
  EXPECT_EQ(tileText(body, "ephemeris.astro.targets"), "Tonight: Starry sky / tap to pick");
  // On 20 December the next major peak is that of 3 January in the following year.
  EXPECT_EQ(tileText(body, "ephemeris.astro.meteors"), "Meteor: Quadrantids / 1/3");
  // No comet source in this build: no comet, and no second load within the hour.
  EXPECT_EQ(tileText(body, "ephemeris.astro.comets"), "Comet: — / none bright now");
  EXPECT_TRUE(body->state().cometsLoadedAt);
  // The next eclipse after 20 December 2026: the annular solar eclipse of 6 February 2027.
  EXPECT_EQ(tileText(body, "ephemeris.astro.eclipses"), "Eclipse: Solar / 2/6");
  snapshot("astro_tab_tiles");
}

TEST_F(AstroTabViewTest, CometIsLoadedOncePerHourWhetherItFailsOrNot) {
  // loads counts the starts and answers counts the replies, so the test can tell a load under way
  // from one that is done.
  int loads = 0;
  int answers = 0;
  DateTime now = DateTime::utc(2026, 5, 1, 12);
  astroTabFeaturesPort.fill(
      {.cometOfTheMoment = [&](double magnitude, DateTime) -> QCoro::Task<std::optional<CometOfTheMoment>> {
        ++loads;
        EXPECT_EQ(magnitude, 12);
        // Copied before the wait, since loads may have moved on by the time this call resumes.
        const int load = loads;
        co_await platform::delay(std::chrono::milliseconds(1));  // answers later, as the network does
        ++answers;
        // The first load fails and later ones find a comet.
        if (load == 1) throw std::runtime_error("comet list unreachable");
        co_return CometOfTheMoment{"C/2026 A1", 7.4};
      }});
  auto state = std::make_shared<AstroTabState>();
  int changes = 0;
  loadCometOfTheMoment(state, now, [&] { ++changes; });
  // The flag is already up when the call returns, and it is what turns the second call away.
  EXPECT_TRUE(state->cometsLoading);
  loadCometOfTheMoment(state, now, [&] { ++changes; });
  EXPECT_EQ(loads, 1) << "no second load while one runs";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->cometsLoading; }, 5000));
  EXPECT_EQ(changes, 0) << "no comet before, none after: the tiles stay";
  EXPECT_FALSE(state->cometOfTheMoment);
  loadCometOfTheMoment(state, now + base::Duration::minutes(59));
  EXPECT_EQ(loads, 1) << "a failure rests an hour too";
  // The hour counts from the failed load: 59 minutes is too soon, 61 is enough.
  loadCometOfTheMoment(state, now + base::Duration::minutes(61), [&] { ++changes; });
  EXPECT_EQ(loads, 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->cometsLoading; }, 5000));
  EXPECT_EQ(changes, 1) << "a comet found: the tiles are built anew";
  ASSERT_TRUE(state->cometOfTheMoment);
  EXPECT_EQ(state->cometOfTheMoment->name, "C/2026 A1");

  // An answer that arrives after the tab has gone changes nothing.
  auto closing = std::make_shared<AstroTabState>();
  bool touched = false;
  loadCometOfTheMoment(closing, now, [&] { touched = true; });
  // Drops the test's reference while the load is still waiting. This load would find a comet, so
  // the callback would run if the state were still there.
  closing.reset();
  // Waiting for the third answer proves that the load went through, so an untouched flag does not
  // just mean it never finished.
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers == 3; }, 5000));
  QCoreApplication::processEvents();
  EXPECT_FALSE(touched);

  // The tab shows the comet once its load has answered.
  AstroTabBody* body = openBody(now);
  // The new body has a state of its own, so the hour's rest above does not hold it back and it
  // loads for itself.
  ASSERT_TRUE(QTest::qWaitFor([&] { return tileText(body, "ephemeris.astro.comets").find("C/2026 A1") != std::string::npos; },
                              5000));
  EXPECT_EQ(tileText(body, "ephemeris.astro.comets"), "Comet: C/2026 A1 / 7.4 mag");
}

TEST_F(AstroTabViewTest, SlotsDriveTheOnMapFlagAndThePanel) {
  AstroTargetSlots& targets = AstroTargetSlots::instance();
  auto* panel = new AstroTargetPanel(page);
  EXPECT_EQ(panel->shownView(), AstroTargetPanelView::list);
  // Being shown and being chosen are separate: shown raises the on-map flag at once, while chosen
  // decides which view the panel turns to after settling.
  targets.setShown(AstroTargetKind::constellations, true);
  EXPECT_TRUE(targets.onMap().value());
  targets.setChosen(AstroTargetKind::constellations, true);
  settle();
  EXPECT_EQ(panel->shownView(), AstroTargetPanelView::constellation);
  targets.setShown(AstroTargetKind::constellations, false);
  EXPECT_FALSE(targets.onMap().value());
  targets.setShown(AstroTargetKind::deepSky, true);
  targets.setChosen(AstroTargetKind::deepSky, true);
  settle();
  EXPECT_EQ(panel->shownView(), AstroTargetPanelView::deepSkyCatalogue);
  // Closing the tool also clears the choice, so the panel falls back to its list.
  targets.closeTool();
  settle();
  EXPECT_EQ(panel->shownView(), AstroTargetPanelView::list);
  EXPECT_FALSE(targets.flags().deepSkyChosen);
  targets.skyTargetRequest(true);
  EXPECT_EQ(targets.flags().deepSkyListMode, "catalog");
}

TEST_F(AstroTabViewTest, CardKeepsTheSavedOrderSavesMovesAndLeavesForTheMapOnce) {
  // Two of the six keys are saved. The card puts these first and adds the other four behind them.
  saveAstroTargetOrder({"asteroid_catalog", "planets"});
  int embeds = 0;
  openAstroTargetCard(page, [&] { ++embeds; });
  settle();
  QWidget* cardWidget = window->findChild<QWidget*>("cardTitle");
  ASSERT_NE(cardWidget, nullptr);
  // The card is reached through its title label, whose direct parent it must be.
  auto* card = dynamic_cast<AstroTargetCard*>(cardWidget->parentWidget());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->order(), (std::vector<std::string>{"asteroid_catalog", "planets", "stars", "constellations",
                                                     "night_deep_sky", "deep_sky_catalog"}));
  snapshot("astro_target_card");
  // Stars move from third place to second, past planets. The saved order now holds all six keys,
  // not just the two stored before.
  card->moveEarlier("stars");
  EXPECT_EQ(savedAstroTargetOrder(), (std::vector<std::string>{"asteroid_catalog", "stars", "planets",
                                                               "constellations", "night_deep_sky", "deep_sky_catalog"}));
  ASSERT_EQ(card->body()->keys().size(), 6u);

  // Showing a target on the map closes the card and runs its callback once.
  AstroTargetSlots::instance().setShown(AstroTargetKind::planets, true);
  settle();
  EXPECT_EQ(embeds, 1);
  EXPECT_EQ(window->findChild<QWidget*>("cardTitle"), nullptr);

  // A reopened card leaves again.
  AstroTargetSlots::instance().setShown(AstroTargetKind::planets, false);
  openAstroTargetCard(page, [&] { ++embeds; });
  settle();
  AstroTargetSlots::instance().setShown(AstroTargetKind::planets, true);
  settle();
  // Two and not three: the first card no longer answers once it has closed.
  EXPECT_EQ(embeds, 2);
}

}  // namespace
}  // namespace orvane::planning
