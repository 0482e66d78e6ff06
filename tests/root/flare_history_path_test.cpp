// The flare history card on the user's path: the front page's tool-card route
// opens it by its catalogue id and it lists the flares SWPC serves locally.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QUuid>

#include "home/front_page/tool_card_catalogue.h"
#include "common/widgets/view_test_support.h"
#include "home/front_page/ui/routes.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "weather/space_weather/space_weather_services.h"
#include "weather/sun_imagery/core/flare_forecast_fixture.h"
#include "weather/sun_imagery/sun_data_times.h"
#include "weather/sun_imagery/ui/flare_history_card.h"
#include "weather/sun_imagery/ui/flare_list_view.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;

class FlareHistoryPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // A prefix of its own, so that stored answers of earlier runs never answer.
    prefix_ = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString() + "/swpc";
    platform::Preferences::instance().setString(weather::kSwpcBaseUrlKey, server.url(prefix_));
    orvane::testing::AppStartTest::SetUp();
  }
  void TearDown() override {
    orvane::testing::AppStartTest::TearDown();
    platform::Preferences::instance().remove(weather::kSwpcBaseUrlKey);
  }
  void pump() {
    for (int i = 0; i < 3; ++i) {
      clock.advance(std::chrono::milliseconds(400));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  LocalHttpServer server;
  std::string prefix_;
};

TEST_F(FlareHistoryPathTest, TheCardOpensFromItsIdAndListsTheFlares) {
  EXPECT_TRUE(home::isCatalogueCard("history_flare"));
  const base::DateTime peak = weather::testing::wholeSecondsBeforeNow(base::Duration::hours(3));
  server.route("GET", prefix_ + "/json/edited_events.json",
               LocalHttpServer::Response{.body = R"([{"type": "XRA", "particulars1": "M3.4", "region": 3664,
                 "max_datetime": ")" + weather::testing::swpcTimeText(peak) + R"("}])"});
  server.route("GET", prefix_ + "/json/solar_regions.json",
               LocalHttpServer::Response{.body = R"([{"observed_date": "2024-05-10", "region": 3664,
                 "location": "S18W10", "c_flare_probability": 80, "m_flare_probability": 30,
                 "x_flare_probability": 5}])"});
  server.route("GET", prefix_ + "/text/3-day-forecast.txt",
               LocalHttpServer::Response{.body = weather::fixtures::kThreeDayForecast});
  pump();

  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "history_flare"}}));
  weather::FlareHistoryCard* card = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    QWidget* page = currentPage();
    card = page ? page->findChild<weather::FlareHistoryCard*>() : nullptr;
    return card && card->isVisible() && card->flaresSettled() && card->oddsSettled() && card->forecastSettled();
  })) << "start-up installs the card";
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("toolCardPage.history_flare"));
  pump();
  const auto* list = card->findChild<weather::FlareListView*>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rows().size(), 1u);
  EXPECT_EQ(list->rows()[0]->flare().flareClass, "M3.4");
  snapshot("flare_history_in_app");
  const QString shots = ::orvane::common::testing::snapshotDir();
  if (QDir().mkpath(shots)) view->grab().save(shots + "/flare_card_in_app.png");
}

}  // namespace
}  // namespace orvane::root
