// The satellite position card over the local element-set service: the
// default stations, stale data, satellites without a position and the picker.
#include "aerospace/satellites/ui/satellite_position_card.h"

#include <gtest/gtest.h>

#include <QThreadPool>
#include <optional>

#include "platform/core/value_notifier.h"

#include "aerospace/satellites/catalogue_test_fixture.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/custom_tle_store.h"
#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/ui/routes.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::LocalHttpServer;

// Runs the real card on a navigator, over a catalogue fed by a local element-set service, and
// reads back its rows, texts and issue log. SetUp pins the planning time and serves both stations;
// open pushes the card and waits for a first result. Tests then change the served answers, the
// time, the selection or a notifier, and wait until the card has followed. Planning time and
// selection belong to the whole process, so TearDown undoes them, and it lets pool work finish
// before the base fixture goes.
class SatellitePositionCardTest : public testing::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    SelectedSatellites::instance().resetForTesting();
    common::PlanningContext::instance().applyPlanningTime(now.add(base::Duration::minutes(30)));
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    // The picker is opened as a named route, so the names have to be known to the navigator before
    // a test asks for it.
    registerAerospaceRoutes(navigator.routeRegistry());
    navigator.resize(420, 720);
    navigator.show();
    serveStations();
  }
  void TearDown() override {
    common::PlanningContext::instance().clearPlanningTime();
    SelectedSatellites::instance().resetForTesting();
    // The sky work of the pinned times ends here, not in the next test's time.
    QThreadPool::globalInstance()->waitForDone(60000);
    CatalogueTest::TearDown();
  }
  void serveStations() {
    server.route("GET", "/NORAD/elements/gp.php", [](const orvane::testing::RecordedRequest& request) {
      // A query must begin with CATNR=25544 to get the ISS; any other one gets the CSS, whatever
      // it asks for.
      return LocalHttpServer::Response{.body = request.query.starts_with("CATNR=25544") ? testing::kIssTle
                                                                                         : testing::kCssTle};
    });
    server.route("GET", "/NORAD/elements/supplemental/sup-gp.php", [](const orvane::testing::RecordedRequest& request) {
      const bool iss = request.query.starts_with("CATNR=25544");
      // In nlohmann's braces, a list of pairs that each begin with a string becomes an object. The
      // explicit array() keeps the outer list an array, so the body is an array of one record.
      return LocalHttpServer::Response{
          .body = nlohmann::json::array({{{"NORAD_CAT_ID", iss ? 25544 : 48274}, {"EPOCH", "2024-05-01T12:00:00"}}})
                      .dump()};
    });
  }
  SatellitePositionCard* open(std::optional<SatellitePositionCardSources> sources = std::nullopt) {
    // Without an argument the card follows the app's own sources; a test that wants to trigger
    // changes passes notifiers instead.
    auto* card = new SatellitePositionCard(catalogue(), sources.value_or(SatellitePositionCardSources::app()));
    navigator.push(std::make_unique<platform::ui::PageRoute>(card));
    settle();
    // A logged issue ends the wait as well as loaded items do, so a failed first load returns
    // promptly and the test decides which of the two it expected.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return card->items().has_value() || !card->issues().issueLogEntries().empty(); },
                                              std::chrono::seconds(10)));
    settle();
    return card;
  }
  void settle() {
    for (int i = 0; i < 10; ++i) {
      clock.advance(std::chrono::milliseconds(100));
      QCoreApplication::processEvents();
    }
  }
  void save(QWidget* card, const char* name) {
    settle();
    EXPECT_TRUE(card->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  platform::ui::ManualAnimationClock clock;
  platform::ui::Navigator navigator;
};

TEST_F(SatellitePositionCardTest, NothingSelectedShowsTheTwoStationsFromTheirLaterFetch) {
  SatellitePositionCard* card = open();
  ASSERT_TRUE(card->items().has_value());
  ASSERT_EQ(card->items()->size(), 2u);
  // The default stations appear under their short names, not under those in the served sets, such
  // as "ISS (ZARYA)".
  EXPECT_EQ((*card->items())[0].name, "ISS");
  EXPECT_EQ((*card->items())[1].name, "CSS");
  // The fetch time comes from the fixture's own clock, which stands still, so equality needs no
  // margin.
  EXPECT_EQ((*card->items())[0].fetchedAt, now);
  EXPECT_EQ(card->shownCards().size(), 2u);
  EXPECT_EQ(card->selectorText(), QStringLiteral("ISS / CSS"));
  EXPECT_TRUE(card->issues().issueLogEntries().empty());
  save(card, "satellite_position_card_normal");
}

TEST_F(SatellitePositionCardTest, DataSevenHoursOldServedFromTheStoreAddsTheOfflineWarning) {
  // This first load fills the store at the present time. Moving the clock on afterwards is what
  // makes the stored data seven hours old.
  SatellitePositionCard* card = open();
  ASSERT_EQ(card->shownCards().size(), 2u);
  now = now.add(base::Duration::hours(7));
  common::PlanningContext::instance().applyPlanningTime(now);
  // Both routes have to fail; were one still answering, the card could get fresh data from it.
  server.route("GET", "/NORAD/elements/gp.php", {.status = 503, .body = "down"});
  server.route("GET", "/NORAD/elements/supplemental/sup-gp.php", {.status = 503, .body = "down"});
  bool done = false;
  // The refresh is started but not awaited here, so the checks that follow see the card in
  // mid-refresh, before the event loop has run. Its arguments live in the coroutine's frame, which
  // outlasts the temporary lambda.
  orvane::testing::detail::captureOutcome(
      [](SatellitePositionCard* c, bool* finished) -> QCoro::Task<> {
        co_await c->refreshSatellitePositions();
        *finished = true;
      }(card, &done),
      std::make_shared<orvane::testing::detail::TaskOutcome<void>>());
  EXPECT_TRUE(card->refreshing());
  EXPECT_EQ(card->items()->size(), 2u);  // the rows stay while the button spins
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return done; }, std::chrono::seconds(20)));
  settle();
  EXPECT_FALSE(card->refreshing());
  // Two stations and two failing routes still make one entry, and a warning rather than an error,
  // since stored rows can be shown.
  ASSERT_EQ(card->issues().issueLogEntries().size(), 1u);
  EXPECT_EQ(card->issues().issueLogEntries().front().level, common::CardSeverity::warning);
  EXPECT_EQ(card->issues().issueLogEntries().front().message, "No internet connection");
}

TEST_F(SatellitePositionCardTest, AFallenSatelliteIsLeftOutAndAloneItLeavesTheUnavailableText) {
  const std::string fallen =
      "FALLEN\n1 99999U 24001A   24062.50000000  .00001000  00000-0  99999-0 0  9991\n"
      "2 99999  53.0000 100.0000 0001000  90.0000 270.0000 15.06000000 12345";
  // The set is saved before it is selected, so that the load finds an element set for 99999.
  saveCustomTles({parseSingleThreeLineTle(fallen)});
  orvane::testing::runTask(SelectedSatellites::instance().setSelectedSatellites({{99999, "FALLEN", "custom"}}));
  SatellitePositionCard* card = open();
  ASSERT_TRUE(card->items().has_value());
  // The counts differ on purpose: the record was loaded and stays among the items, but no row is
  // built for a satellite without a position. The body text depends on the rows, the selector on
  // the selection.
  EXPECT_EQ(card->items()->size(), 1u);
  EXPECT_TRUE(card->shownCards().empty());
  EXPECT_EQ(card->bodyText(), QStringLiteral("Station orbit data unavailable."));
  EXPECT_EQ(card->selectorText(), QStringLiteral("FALLEN"));
  save(card, "satellite_position_card_empty");
}

TEST_F(SatellitePositionCardTest, ThePillNamesUpToThreeSatellitesAndCountsFourOrMore) {
  const std::vector<SatelliteCatalogEntry> four{
      {99991, "ALPHA", "custom"}, {99992, "BETA", "custom"}, {99993, "GAMMA", "custom"}, {99994, "DELTA", "custom"}};
  // Three is the last count that is spelled out. With the fourth added below, the selector turns
  // into "4 satellites".
  orvane::testing::runTask(SelectedSatellites::instance().setSelectedSatellites({four.begin(), four.begin() + 3}));
  SatellitePositionCard* card = open();
  EXPECT_EQ(card->selectorText(), QStringLiteral("ALPHA / BETA / GAMMA"));
  // The card is already open here, so the new text shows that it follows the app-wide selection
  // without being opened again.
  orvane::testing::runTask(SelectedSatellites::instance().setSelectedSatellites(four));
  settle();
  EXPECT_EQ(card->selectorText(), QStringLiteral("4 satellites"));
  // Loaded records none of which has an element set here: the unavailable text, no rows.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !card->loading(); }, std::chrono::seconds(10)));
  settle();
  EXPECT_TRUE(card->shownCards().empty());
  EXPECT_EQ(card->bodyText(), QStringLiteral("Station orbit data unavailable."));
}

TEST_F(SatellitePositionCardTest, AFailedFirstLoadSaysWhyAndThePickerClosedEmptyChangesNothing) {
  // Replaces the answer from SetUp before the card opens. Nothing is stored yet either, so the
  // load has nothing to fall back on.
  server.route("GET", "/NORAD/elements/gp.php", {.status = 404, .body = ""});
  SatellitePositionCard* card = open();
  EXPECT_FALSE(card->items().has_value());
  ASSERT_FALSE(card->issues().issueLogEntries().empty());
  // With no rows to show the issue is an error, whereas stale rows bring only a warning.
  EXPECT_EQ(card->issues().issueLogEntries().back().level, common::CardSeverity::error);
  EXPECT_EQ(card->bodyText(), QStringLiteral("Station orbit data unavailable."));
  save(card, "satellite_position_card_error");

  bool done = false;
  // chooseSatellites is suspended while the picker is open, so the test can look at the route and
  // close it before the task ends.
  orvane::testing::detail::captureOutcome(
      [](SatellitePositionCard* c, bool* finished) -> QCoro::Task<> {
        co_await c->chooseSatellites();
        *finished = true;
      }(card, &done),
      std::make_shared<orvane::testing::detail::TaskOutcome<void>>());
  settle();
  ASSERT_NE(navigator.currentRoute(), nullptr);
  EXPECT_EQ(navigator.currentRoute()->name(), "aerospace.satellite_picker");
  // Closing without a result must leave the selection empty. Writing the default stations into it
  // would turn an unset choice into a stored one.
  navigator.pop();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return done; }, std::chrono::seconds(10)));
  EXPECT_TRUE(SelectedSatellites::instance().satellites().empty());
  EXPECT_TRUE(card->selection().empty());
}

TEST_F(SatellitePositionCardTest, OnlyWithTheHomePageTheCardFollowsThePlaceAndTimeButAlwaysTheNetworkAndSelection) {
  navigator.push(std::make_unique<platform::ui::PageRoute>(new QWidget));  // what the card is closed back to
  // The second pass needs the empty selection that the first leaves at its end; otherwise the card
  // would not open with two stations.
  for (const bool homePage : {true, false}) {
    SCOPED_TRACE(homePage ? "with the home page" : "shown on its own");
    serveStations();
    // Made anew for each pass and declared ahead of the card, since the card holds plain pointers
    // to them. It is deleted at the end of the pass, while they still exist.
    platform::ValueNotifier<int> reconnected{0};
    platform::ValueNotifier<int> place{0};
    platform::ValueNotifier<int> revision{0};
    platform::ValueNotifier<int> clockChanges{0};
    // Sources not named stay null, and a null source is simply not followed. The network is set in
    // both passes, the other three only with the home page.
    SatellitePositionCardSources sources{.connectivityRestored = &reconnected};
    if (homePage) {
      sources.planningPlace = &place;
      sources.planningTimeRevision = &revision;
      sources.planningClock = &clockChanges;
    }
    SatellitePositionCard* card = open(sources);
    ASSERT_EQ(card->shownCards().size(), 2u);
    for (platform::ValueNotifier<int>* change : {&place, &revision, &clockChanges}) {
      const std::vector<QWidget*> before = card->shownCards();
      change->setValue(change->value() + 1);
      // Rows shown anew are new widgets, so differing pointers mean a rebuild. No event loop runs
      // in between, so the card has to react within setValue.
      EXPECT_EQ(card->shownCards() != before, homePage);
    }

    // The network coming back reloads the rows, which shows them anew.
    const std::vector<QWidget*> loaded = card->shownCards();
    reconnected.setValue(1);
    // Unlike the three changes above, this one goes through the service and ends later, so the
    // test waits for the new widgets.
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return card->shownCards() != loaded; },
                                              std::chrono::seconds(10)));
    EXPECT_EQ(card->shownCards().size(), 2u);

    // A selection made elsewhere is copied and its rows loaded.
    const std::string custom =
        "CUSTOM\n1 99998U 24001A   24062.50000000  .00001000  00000-0  99999-0 0  9990\n"
        "2 99998  53.0000 100.0000 0001000  90.0000 270.0000 15.06000000 12345";
    saveCustomTles({parseSingleThreeLineTle(custom)});
    orvane::testing::runTask(SelectedSatellites::instance().setSelectedSatellites({{99998, "CUSTOM", "custom"}}));
    // The selector changes at once, while the rows follow after the load. Until then the items are
    // still the two stations, hence the wait for a count of one.
    EXPECT_EQ(card->selectorText(), QStringLiteral("CUSTOM"));
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return card->items() && card->items()->size() == 1u; },
                                              std::chrono::seconds(10)));
    EXPECT_EQ((*card->items())[0].name, "CUSTOM");

    // Closed, the card follows nothing: a later selection reaches no card.
    navigator.pop();
    settle();
    // A deletion asked for with deleteLater is not carried out by processEvents called outside a
    // running loop, so it is forced here. The card is then really gone before the next two
    // changes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A listener left behind by the closed card would be called by this change or the next. This
    // also clears the selection for the following pass.
    orvane::testing::runTask(SelectedSatellites::instance().setSelectedSatellites({}));
    reconnected.setValue(2);
    settle();
  }
}

}  // namespace
}  // namespace orvane::aerospace
