// The started application's camera-cloud layer: the layers sheet's cloud
// switch with the camera pin placed asks the forecast service (a local
// server) for the cells around the pin, and the home map draws the rings and
// the forecast clouds from the tile workers; a failed answer takes the clouds
// away and says so, and a clear sky draws rings without clouds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "base/date_time.h"
#include "common/widgets/view_test_support.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_popup_overlay.h"
#include "map/surface/layer_toggle_row.h"
#include "map/surface/overlay_switch_actions.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/app_root.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/camera_cloud/camera_cloud_rings_layer.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;

// The day after a "YYYY-MM-DD" day.
std::string nextDay(const std::string& day) {
  const base::DateTime next =
      base::DateTime::utc(std::stoi(day.substr(0, 4)), std::stoi(day.substr(5, 2)), std::stoi(day.substr(8, 2)))
          .add(base::Duration::hours(24));
  return next.toIso8601String().substr(0, 10);
}

// The per-level answer for every cell asked: low cloud in bands across the
// region, some mid cloud, no high cloud; `clear` gives no cloud at all.
LocalHttpServer::Response cellAnswer(const orvane::testing::RecordedRequest& request, bool clear) {
  const auto listOf = [&request](const std::string& name) {
    std::vector<double> values;
    const std::size_t start = request.query.find(name + "=");
    if (start == std::string::npos) return values;
    std::string text = request.query.substr(start + name.size() + 1);
    text = text.substr(0, text.find('&'));
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find("%2C", at);
      std::size_t comma = text.find(',', at);
      std::size_t next = std::min(end, comma);
      values.push_back(std::stod(text.substr(at, next - at)));
      at = next == std::string::npos ? text.size() : next + (next == end ? 3 : 1);
    }
    return values;
  };
  const std::vector<double> latitudes = listOf("latitude");
  const std::vector<double> longitudes = listOf("longitude");
  // Two days of hours from the first day asked.
  const std::size_t dayAt = request.query.find("start_date=");
  const std::string day = dayAt == std::string::npos ? "2027-01-03" : request.query.substr(dayAt + 11, 10);
  nlohmann::json times = nlohmann::json::array();
  for (int hour = 0; hour < 48; ++hour) {
    const std::string date = hour < 24 ? day : nextDay(day);
    times.push_back(date + "T" + (hour % 24 < 10 ? "0" : "") + std::to_string(hour % 24) + ":00");
  }
  const auto hourly = [](double value) { return nlohmann::json(std::vector<double>(48, value)); };
  nlohmann::json list = nlohmann::json::array();
  for (std::size_t i = 0; i < latitudes.size() && i < longitudes.size(); ++i) {
    const double low =
        clear ? 0 : std::clamp(55 + 55 * std::sin(latitudes[i] * 4) * std::cos(longitudes[i] * 3), 0.0, 100.0);
    const double mid = clear ? 0 : std::clamp(30 * std::cos(latitudes[i] * 2 + longitudes[i]), 0.0, 100.0);
    list.push_back({{"elevation", 800},
                    {"hourly",
                     {{"time", times},
                      {"cloud_cover_low", hourly(low)},
                      {"cloud_cover_mid", hourly(mid)},
                      {"cloud_cover_high", hourly(0)},
                      {"geopotential_height_850hPa", hourly(1500)},
                      {"geopotential_height_600hPa", hourly(4200)},
                      {"geopotential_height_300hPa", hourly(9200)}}}});
  }
  return {.headers = {{"Content-Type", "application/json"}}, .body = list.dump()};
}

class CameraCloudLayerPathTest : public orvane::testing::StartedAppTest {
 protected:
  void SetUp() override {
    orvane::testing::StartedAppTest::SetUp();
    weather::resetForecastRequestsForTesting();
    platform::Preferences::instance().setString(weather::kForecastBaseUrlKey, server.baseUrl());
    server.route("GET", "/v1/forecast", [this](const orvane::testing::RecordedRequest& request) {
      if (failing) return LocalHttpServer::Response{.status = 500, .body = "overloaded"};
      return cellAnswer(request, clear);
    });
    root = view.findChild<AppRoot*>();
    ASSERT_NE(root, nullptr);
    view.resize(480, 900);
    view.show();
  }
  void TearDown() override {
    map::dismissMapPopupOverlay();
    map::setCameraCloudsEnabled(false);
    map::cameraPinLocation().setValue(std::nullopt);
    settle();
    weather::CameraCloudRingsLayer::instance().resetForTesting();
    platform::Preferences::instance().remove(weather::kForecastBaseUrlKey);
    weather::resetForecastRequestsForTesting();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::StartedAppTest::TearDown();
  }
  void settle() {
    for (int i = 0; i < 5; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  home::HomePage* homePage() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(root->navigator().currentRoute()->page());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }
  static weather::CameraCloudStatus status() {
    return weather::CameraCloudRingsLayer::instance().snapshot().value().status;
  }
  // Waits for the layer's rebuild after its 250 ms pause and the answer.
  bool waitForStatus(weather::CameraCloudStatus wanted) {
    return orvane::testing::runLoopUntil([&] {
      settle();
      return status() == wanted;
    });
  }
  static bool cloudsDrawn() {
    const auto id = weather::CameraCloudRingsLayer::instance().tileOverlayId();
    return id && map::homeMapItems().tileOverlays().contains(*id);
  }
  // The camera-cloud tile at zoom 8 under a point, from the map's overlay.
  static std::optional<QByteArray> tileUnder(const common::GeoPoint& point) {
    const auto& overlay =
        map::homeMapItems().tileOverlays().at(*weather::CameraCloudRingsLayer::instance().tileOverlayId());
    const int zoom = 8;
    const double latitude = point.latitude * std::numbers::pi / 180;
    const int x = static_cast<int>(std::floor((point.longitude + 180) / 360 * (1 << zoom)));
    const int y =
        static_cast<int>(std::floor((1 - std::asinh(std::tan(latitude)) / std::numbers::pi) / 2 * (1 << zoom)));
    return orvane::testing::runTask(overlay.provider(x, y, zoom));
  }
  // The map over the region around a point, once the tiles it asked of the
  // workers are in.
  void showAround(const common::GeoPoint& point) {
    map::homeMapCamera().moveCamera({.target = point, .zoom = 6.5, .animate = false});
    settle();
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
      settle();
      return weather::CameraCloudRingsLayer::instance().pendingTileRequests() == 0;
    }));
    settle();
  }
  void look(const char* name) { EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/" + name + ".png")); }

  LocalHttpServer server;
  bool failing = false;
  bool clear = false;
  AppRoot* root = nullptr;
};

TEST_F(CameraCloudLayerPathTest, TheCloudSwitchDrawsTheForecastCloudsAroundTheCameraPin) {
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  const common::GeoPoint centre = map::homeMapCamera().currentCameraTarget().value_or(common::GeoPoint{46.5, 8.0});
  map::cameraPinLocation().setValue(centre);

  // Home map, layers sheet, the clouds switch.
  map::showLayersSheet(page);
  settle();
  auto* clouds = view.findChild<map::LayerToggleRow*>("map_layers.overlays.visible_clouds");
  ASSERT_NE(clouds, nullptr);
  QTest::mouseClick(clouds, Qt::LeftButton);
  settle();
  EXPECT_TRUE(map::homeMapLayerFlags().cameraClouds.value());
  map::dismissMapPopupOverlay();
  ASSERT_TRUE(waitForStatus(weather::CameraCloudStatus::ready)) << static_cast<int>(status());
  EXPECT_FALSE(server.requests().empty());
  ASSERT_TRUE(cloudsDrawn());
  ASSERT_TRUE(weather::CameraCloudRingsLayer::instance().scenes());
  // The tile under the pin comes from a worker with clouds in it.
  EXPECT_TRUE(map::homeMapItems().tileOverlays().contains(*weather::CameraCloudRingsLayer::instance().tileOverlayId()));
  EXPECT_TRUE(tileUnder(centre));
  showAround(centre);
  look("camera_cloud_layer_normal");

  // The service fails for a pin far away, none of whose cells are kept: the
  // clouds go and the status says so.
  failing = true;
  map::cameraPinLocation().setValue(common::GeoPoint{centre.latitude + 8, centre.longitude});
  ASSERT_TRUE(waitForStatus(weather::CameraCloudStatus::failed)) << static_cast<int>(status());
  EXPECT_FALSE(cloudsDrawn());
  showAround(common::GeoPoint{centre.latitude + 8, centre.longitude});
  look("camera_cloud_layer_failed");

  // A clear sky elsewhere: rings, no clouds on the tiles.
  failing = false;
  clear = true;
  const common::GeoPoint clearPlace{centre.latitude - 8, centre.longitude};
  map::cameraPinLocation().setValue(clearPlace);
  ASSERT_TRUE(waitForStatus(weather::CameraCloudStatus::ready));
  EXPECT_TRUE(weather::CameraCloudRingsLayer::instance().snapshot().value().nearlyClearFlag);
  EXPECT_FALSE(tileUnder(clearPlace));
  showAround(clearPlace);
  look("camera_cloud_layer_clear");
}

}  // namespace
}  // namespace orvane::root
