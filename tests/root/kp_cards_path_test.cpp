// The two Kp cards on the user's path: the front page's tool-card route opens
// each by its catalogue id, and each loads its NOAA products from the SWPC
// host (a local server here); looked at with their data.
#include <gtest/gtest.h>

#include <QLabel>
#include <chrono>

#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/routes.h"
#include "platform/core/async.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "weather/space_weather/geomagnetic_forecast_source.h"
#include "weather/space_weather/kp_forecast_source.h"
#include "weather/space_weather/kp_product_fixtures.h"
#include "weather/space_weather/space_weather_test_server.h"
#include "weather/space_weather/ui/geomagnetic_forecast_card_view.h"
#include "weather/space_weather/ui/kp_outlook_card_view.h"

namespace orvane::root {
namespace {

using base::DateTime;
using base::Duration;
using Response = orvane::testing::LocalHttpServer::Response;

// Returns the first visible descendant with this object name and type, or null. Hidden widgets of
// the same name are passed over, and the root itself is not searched.
template <typename T>
T* shownView(QWidget* root, const char* name) {
  for (QWidget* widget : root->findChildren<QWidget*>(QString::fromLatin1(name))) {
    if (auto* view = dynamic_cast<T*>(widget); view && view->isVisible()) return view;
  }
  return nullptr;
}

// Serves the three forecast products from a local server and opens a card the way the front page
// does. Two of the products are dated from the current day, so the cards have data around now
// whenever the tests run.
class KpCardsPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 900}; }
  void SetUp() override {
    AppStartTest::SetUp();
    server.emplace();
    // Three-hourly values around now, the last two days observed.
    const DateTime now = DateTime::now().toUtc();
    // The rows start at midnight UTC two days ago; 40 three-hour rows cover five days. Two full
    // days are 16 rows, and today adds the periods already over: at 14:00 UTC, 14 / 3 is 4, which
    // makes 20 observed rows, the last one ending at 12:00.
    const DateTime first = DateTime::utc(now.year(), now.month(), now.day()).subtract(Duration::days(2));
    server->route(weather::kKpForecastPath,
                  Response{.body = weather::testing::kpListJson(weather::testing::kpRows(first, 40, 16 + now.hour() / 3))});
    server->route(weather::kGeomagneticForecastPath,
                  Response{.body = weather::testing::threeDayForecastText(std::nullopt, "Jan 16    Jan 17    Jan 18",
                                                                          "60/35/15", "14/59/34", "01/00/99",
                                                                          "00/05/10")});
    // Starts at noon UTC two days ago and runs for 27 days, the number of days the outlook test
    // expects.
    server->route(weather::kKpOutlook27DayPath,
                  Response{.body = weather::testing::outlookText(
                               DateTime::utc(now.year(), now.month(), now.day(), 12).subtract(Duration::days(2)), 27)});
  }
  // Opens the card `id` by the tool-card route and waits for its first load.
  template <typename Card>
  Card* openCard(const char* id, const char* name) {
    // This function returns a value, so it can use only EXPECT, as a failed ASSERT needs a void
    // function. It goes on after a failure, and callers must check the card for null.
    EXPECT_TRUE(home::isCatalogueCard(id)) << "among the front page's cards";
    settle();
    platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", id}}));
    Card* card = nullptr;
    EXPECT_TRUE(orvane::testing::runLoopUntil(
        [&] {
          // Animations move only with this clock, so each try takes them one frame further.
          clock.advance(platform::ui::ManualAnimationClock::kFrameStep);
          platform::drainMicrotasks();
          QWidget* page = currentPage();
          card = page ? shownView<Card>(page, name) : nullptr;
          // Besides the end of loading, no animation may still be running, so that the picture
          // taken later does not catch one halfway.
          return card != nullptr && !card->state()->loading() && !clock.hasTickers();
        },
        std::chrono::seconds(60)))
        << "start-up installs the card";
    settle();
    EXPECT_EQ(currentPage()->objectName(), QStringLiteral("toolCardPage.") + id);
    return card;
  }

  // Optional, so that the server is created in SetUp() after the base set-up and not together with
  // the fixture.
  std::optional<weather::testing::SpaceWeatherTestServer> server;
};

TEST_F(KpCardsPathTest, TheShortTermCardOpensFromTheCatalogueWithItsChartAndTable) {
  auto* card = openCard<weather::GeomagneticForecastCardView>("kp_forecast", "geomagneticForecastCard");
  ASSERT_NE(card, nullptr);
  // Both cards use the same names for their title and chart, so the search starts from the card
  // and not from the page.
  EXPECT_EQ(shownView<QLabel>(card, "kpCardTitle")->text(), "Short-Term Kp Forecast");
  EXPECT_NE(shownView<QWidget>(card, "kpForecastChart"), nullptr);
  EXPECT_NE(shownView<QWidget>(card, "kpProbabilityTable"), nullptr);
  // All products were served, so the card must not carry a warning.
  EXPECT_FALSE(card->state()->warning());
  snapshot("kp_forecast_card_from_catalogue");
}

TEST_F(KpCardsPathTest, TheOutlookCardOpensFromTheCatalogueWithOneBarPerDay) {
  auto* card = openCard<weather::KpOutlookCardView>("kp_long_term", "kpOutlookCard");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(shownView<QLabel>(card, "kpCardTitle")->text(), "Long-Term Kp (27 Days)");
  EXPECT_NE(shownView<QWidget>(card, "kpForecastChart"), nullptr);
  // One entry for each of the 27 days served: none is dropped, not even the two that lie before
  // today.
  EXPECT_EQ(card->state()->days().size(), 27u);
  snapshot("kp_outlook_card_from_catalogue");
}

}  // namespace
}  // namespace orvane::root
