// The comet list card on the user's path through the ephemeris page: the
// Astro tab's comet tile opens the comets tool, which is the card.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>

#include "home/shell/ui/home_side_split.h"
#include "home/date_time/time_slider_state.h"
#include "home/date_time/day_events/followed_sky_target.h"
#include "planning/comets_meteors/comet_selection.h"
#include "planning/comets_meteors/comet_service_settings.h"
#include "planning/comets_meteors/ui/comet_list_card.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/local_http_server.h"

namespace orvane::root {
namespace {

// Fixture for tests that reach the comets tool by clicks in the started application. Selection,
// service addresses, slider step and preferences live outside the fixture, so whatever a test
// changes there has to be put back in TearDown.
class CometToolPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }

  // Puts back the shared state before the base class takes the application down. The service
  // settings return to the copy in saved_, while the slider step is set to a fixed 4. Removing the
  // two preference keys keeps the accepted consent and the chosen tab from carrying over into a
  // later test.
  void TearDown() override {
    planning::cometServiceSettings() = saved_;
    planning::selectedComet().setValue(std::nullopt);
    planning::cometSelection().setValue(false);
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    orvane::testing::AppStartTest::TearDown();
  }

  // Opens the ephemeris page's Astro tab and taps its comet tile; the comet
  // list card once its first load has ended.
  planning::CometListCard* openCometTool() {
    settle();
    // The home page is nested: the route's page is the split, its map() is the privacy gate, and
    // the gate may show the consent screen. Each cast is checked, so a changed shell gives a null
    // card, which the callers assert on, and not a crash.
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    // Clicked only if the consent screen is there; with consent already stored there may be none.
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
    page = view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris"));
    if (page == nullptr) return nullptr;
    home::TimeSliderState::instance().setTimeScaleStep(0);
    settle();
    QTest::mouseClick(page->tabBar()->button(0), Qt::LeftButton);
    settle();
    QWidget* tile = page->findChild<QWidget*>(QStringLiteral("ephemeris.astro.comets"));
    EXPECT_NE(tile, nullptr) << "the Astro tab shows the comet tile";
    if (tile == nullptr) return nullptr;
    // QTest sends the click straight to the tile, at the centre of its own rectangle.
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    // Not settled while the card loads: its spinner turns until the load ends.
    planning::CometListCard* card = nullptr;
    // Looks the card up by name on each turn of the loop, because it need not exist yet when the
    // click returns. After 10 seconds without one the helper gives up and returns null.
    const bool opened = orvane::testing::runLoopUntil(
        [&] {
          card = page->findChild<planning::CometListCard*>(QStringLiteral("cometListCard"));
          return card != nullptr;
        },
        std::chrono::seconds(10));
    EXPECT_TRUE(opened) << "the comets tool is the comet list card";
    if (!opened) return nullptr;
    // A load still running after 30 seconds marks the test as failed but does not stop it: the
    // helper goes on and returns the card.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !card->state()->loading; }, std::chrono::seconds(30)));
    // The loading spinner the rebuild let go stops once it is deleted.
    QCoreApplication::processEvents();
    // processEvents() leaves objects released with deleteLater() alive when no event loop runs
    // around it, so their deletion is forced here. It has to come before settle(), which would
    // otherwise wait on the old spinner's animation.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    // The tool's frame shows fully with the panel open.
    home::TimeSliderState::instance().setTimeScaleStep(0);
    settle();
    return card;
  }

  // Set by openCometTool(), so it is null until that has found the page. The view owns the widget;
  // this is a plain pointer to it.
  planning::EphemerisPage* page = nullptr;
  // Copied while the fixture is constructed, which is before a test body can change the addresses.
  planning::CometServiceSettings saved_ = planning::cometServiceSettings();
};

TEST_F(CometToolPathTest, TheAstroTabsCometTileOpensTheCometList) {
  planning::CometListCard* card = openCometTool();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(page->toolView(), card);
  EXPECT_TRUE(card->isVisible());
  EXPECT_NE(card->findChild<QWidget*>(QStringLiteral("cometIssueMessage")), nullptr);
  // A chip has a different object name when selected, so both names are counted. The sum stays
  // four whichever chip is chosen, for example three plain and one selected.
  EXPECT_EQ(card->findChildren<QAbstractButton*>(QStringLiteral("cometLimitChip")).size() +
                card->findChildren<QAbstractButton*>(QStringLiteral("cometLimitChipSelected")).size(),
            4u);
  snapshot("comet_list_in_ephemeris_page");
}

// Inside the ephemeris page a row shows its comet in the sky: the selected
// comet, which the date-time panel then follows.
TEST_F(CometToolPathTest, ARowOfTheCometToolSelectsItsCometForTheSky) {
  // Has to outlive the load inside openCometTool(), which fetches from it.
  orvane::testing::LocalHttpServer server;
  server.route("GET", "/api/comet_list.api",
               {.body = R"j({"objects":[{"name":"12P","fullname":"12P/Pons-Brooks","is_active":true,"current_mag":8.9}]})j"});
  // The values in data are matched to fields by position: "12P" stands under pdes, 0.9546 under e
  // and 0.7808 under q. Both lists have eleven entries, and a change to one needs the same change
  // in the other. The designation equals the name in the first answer, so both describe one comet.
  server.route("GET", "/sbdb_query.api",
               {.body = R"j({"fields":["full_name","pdes","prefix","tp","e","q","i","om","w","M1","K1"],)j"
                        R"j("data":[["12P/Pons-Brooks","12P","P","2461350.5","0.9546","0.7808","74.19","255.86","198.99","4.9","14.8"]]})j"});
  // The addresses must be in place before the tool opens, since opening it starts the load. One
  // server stands in for all three services, and the path tells the requests apart.
  planning::cometServiceSettings().cobsBaseUrl = server.baseUrl();
  planning::cometServiceSettings().smallBodyBaseUrl = server.baseUrl();
  planning::cometServiceSettings().mpcBaseUrl = server.baseUrl();
  planning::CometListCard* card = openCometTool();
  ASSERT_NE(card, nullptr);
  const auto rows = card->findChildren<QWidget*>(QStringLiteral("cometAltitudeRow"));
  ASSERT_EQ(rows.size(), 1u);
  QTest::mouseClick(rows.front(), Qt::LeftButton, {}, QPoint(12, rows.front()->height() / 2));
  settle();
  // The selection is an optional, so it is asserted before the next line reads through it.
  ASSERT_TRUE(planning::selectedComet().value()) << "the ephemeris page has started: the row selects";
  EXPECT_EQ(planning::selectedComet().value()->shortName, "12P");
  EXPECT_TRUE(planning::cometSelection().value());
  const std::optional<home::FollowedSkyTarget> followed = home::followedSkyTarget(47.4, 8.5);
  ASSERT_TRUE(followed);
  EXPECT_EQ(followed->kind(), home::FollowedSkyKind::comet);
  // Asking for a position now shows that the followed comet can be placed in the sky, beyond
  // merely having the right kind.
  EXPECT_TRUE(followed->positionAt(base::DateTime::now()));
}

}  // namespace
}  // namespace orvane::root
