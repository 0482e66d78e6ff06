// The cloud-sea card on the user's path: the front page's tool-card route
// opens it by its id, and it lists the summits and the forecast from the
// local server; looked at with a forecast whose sunrises and sunsets are
// rated along the cloud profiles of a second local server, and with the
// horizon sheet that a rated light opens.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <nlohmann/json.hpp>

#include "common/backend/backend_settings.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/routes.h"
#include "planning/summits/cloud_sea_forecast_fetch.h"
#include "planning/summits/core/cloud_sea_summit.h"
#include "planning/summits/ui/cloud_sea_card.h"
#include "planning/summits/ui/cloud_sea_forecast_panel.h"
#include "planning/summits/ui/cloud_sea_suggestion_form.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "weather/forecast/cloud_profile_service.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/ui/cross_section_sheet.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;

// The same column at every point of a profile request, every hour of 21 and
// 22 June 2025 over a site at 1800 m: a deck at 1.5 km, a bank at 2.2 km
// across the sight line, thin cloud at 5.6 km.
std::string profileAnswer(std::size_t points) {
  nlohmann::json times = nlohmann::json::array();
  for (int day = 21; day <= 22; ++day) {
    for (int hour = 0; hour < 24; ++hour) {
      char text[24];
      std::snprintf(text, sizeof text, "2025-06-%02dT%02d:00", day, hour);
      times.push_back(text);
    }
  }
  const auto all = [&](double value) { return nlohmann::json(std::vector<double>(times.size(), value)); };
  const nlohmann::json column{{"elevation", 1800},
                              {"hourly",
                               {{"time", times},
                                {"cloud_cover_1000hPa", all(0)},
                                {"geopotential_height_1000hPa", all(120)},
                                {"cloud_cover_850hPa", all(90)},
                                {"geopotential_height_850hPa", all(1500)},
                                {"cloud_cover_700hPa", all(60)},
                                {"geopotential_height_700hPa", all(2200)},
                                {"cloud_cover_500hPa", all(10)},
                                {"geopotential_height_500hPa", all(5600)}}}};
  return nlohmann::json(std::vector<nlohmann::json>(points, column)).dump();
}

std::size_t pointsOf(const orvane::testing::RecordedRequest& r) {
  const auto start = r.query.find("latitude=") + 9;
  const std::string list = r.query.substr(start, r.query.find('&', start) - start);
  return static_cast<std::size_t>(std::count(list.begin(), list.end(), ',')) + 1;
}

// The shown widget of type T named `name` below `root` (the views have no
// meta-object of their own, so they are told apart by type).
template <typename T>
T* shownView(QWidget* root, const char* name) {
  for (QWidget* widget : root->findChildren<QWidget*>(QString::fromLatin1(name))) {
    if (auto* view = dynamic_cast<T*>(widget); view && view->isVisible()) return view;
  }
  return nullptr;
}

class CloudSeaCardPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    const std::string prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    server.route("GET", prefix + "/classes/CloudSeaMountain",
                 LocalHttpServer::Response{
                     .body = nlohmann::json{{"results",
                                             {{{"mountainId", "huangshan"},
                                               {"nameEn", "Mount Huang"},
                                               {"countryEn", "China"},
                                               {"regionEn", "Anhui"},
                                               {"lat", 30.13},
                                               {"lng", 118.16},
                                               {"viewElevationM", 1800}}}}}
                                 .dump()});
    server.route("GET", prefix + "/v1/forecast",
                 LocalHttpServer::Response{
                     .body = nlohmann::json{{"hourly",
                                             {{"time", {"2025-06-21T05:00", "2025-06-22T05:00"}},
                                              {"cloud_cover_low", {40, 60}}}}}
                                 .dump()});
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.url(prefix));
    prefs.setString(planning::kCloudSeaForecastBaseUrlKey, server.url(prefix));
    prefs.remove(planning::kCloudSeaSummitIdKey);
    profiles.route("GET", "/v1/forecast", [](const orvane::testing::RecordedRequest& r) {
      return LocalHttpServer::Response{.headers = {{"Content-Type", "application/json"}},
                                       .body = profileAnswer(pointsOf(r))};
    });
    prefs.setString(weather::kForecastBaseUrlKey, profiles.baseUrl());
    weather::resetProfileRequestCacheForTesting();
    orvane::testing::AppStartTest::SetUp();
  }
  void TearDown() override {
    orvane::testing::AppStartTest::TearDown();
    auto& prefs = platform::Preferences::instance();
    prefs.remove(common::kBackendEndpointKey);
    prefs.remove(planning::kCloudSeaForecastBaseUrlKey);
    prefs.remove(planning::kCloudSeaSummitIdKey);
    prefs.remove(weather::kForecastBaseUrlKey);
    weather::resetProfileRequestCacheForTesting();
  }
  LocalHttpServer server;
  LocalHttpServer profiles;
};

TEST_F(CloudSeaCardPathTest, TheToolCardRouteOpensTheCardWithItsForecast) {
  EXPECT_TRUE(home::isCatalogueCard("cloud_sea")) << "among the front page's cards";
  settle();
  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "cloud_sea"}}));
  // No settle here: the refresh button spins until the card has loaded.
  planning::CloudSeaCard* card = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    QWidget* page = currentPage();
    card = page ? shownView<planning::CloudSeaCard>(page, "cloudSeaCard") : nullptr;
    return card != nullptr;
  })) << "start-up installs the card";
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("toolCardPage.cloud_sea"));
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [card] { return card->state()->forecast.has_value() && !card->state()->loading; }));
  // The card is built anew on the next turn; the spinner it drops goes on a later one.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  settle();
  auto* name = card->findChild<QLabel*>(QStringLiteral("cloudSeaSummitName"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "Mount Huang");
  EXPECT_NE(shownView<planning::CloudSeaForecastPanel>(card, "cloudSeaForecastPanel"), nullptr);
  snapshot("cloud_sea_card");

  // The sunrise and sunset were rated along the profiles: their chips open
  // the horizon sheet.
  EXPECT_FALSE(profiles.requests().empty()) << "one profile request for the sight lines";
  QWidget* light = shownView<QWidget>(card, "cloudSeaLightChipWithDetail");
  ASSERT_NE(light, nullptr) << "a rated light with what the rating saw";
  QTest::mouseClick(light, Qt::LeftButton);
  settle();
  ASSERT_NE(shownView<weather::CrossSectionSheetContent>(root, "crossSectionSheet"), nullptr) << "the horizon sheet is open";
  snapshot("cloud_sea_horizon_sheet");
  platform::runDetached(root->navigator().maybePop());
  settle();

  // The suggest button opens the suggestion form in a sheet.
  auto* suggest = card->findChild<QPushButton*>(QStringLiteral("cloudSeaSuggest"));
  ASSERT_NE(suggest, nullptr);
  QTest::mouseClick(suggest, Qt::LeftButton);
  settle();
  auto* form = shownView<planning::CloudSeaSuggestionForm>(root, "cloudSeaSuggestionForm");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->fields().size(), 8u) << "built once shown in the sheet";
  snapshot("cloud_sea_suggestion_sheet");
  platform::runDetached(root->navigator().maybePop());
  settle();

  // The summit button opens the picker; the selected summit again closes it and changes nothing.
  QWidget* button = card->findChild<QWidget*>(QStringLiteral("cloudSeaSummitButton"));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  auto* picker = shownView<planning::CloudSeaSummitPicker>(root, "cloudSeaSummitPicker");
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->countryFilter(), "China");
  snapshot("cloud_sea_summit_picker");
  QWidget* row = picker->findChild<QWidget*>(QStringLiteral("cloudSeaSummitRow"));
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton);
  settle();
  EXPECT_EQ(shownView<planning::CloudSeaSummitPicker>(root, "cloudSeaSummitPicker"), nullptr) << "the sheet closed";
  EXPECT_EQ(card->state()->selectedSummit->id, "huangshan");
  EXPECT_TRUE(card->state()->forecast.has_value()) << "nothing was reloaded";
}

}  // namespace
}  // namespace orvane::root
