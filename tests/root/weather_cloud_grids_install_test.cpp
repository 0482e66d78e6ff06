/*
 * Checks the cloud data that the weather area hands to the viewfinder and to the camera-cloud
 * layers, from the request's query to the decoded values. The start-up functions fill the ports,
 * and the tests then call through a port or through the viewfinder's grid fetch, with a local
 * server answering in place of the real services. Ports, preferences and the forecast clock are
 * shared by the whole process, so SetUp empties or sets them before the start-up functions run,
 * and TearDown puts the ports back and clears the rest. The fixed clock matters as much as the
 * server, because the run that is asked for depends on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "weather/camera_cloud/ports.h"

#include "platform/core/preferences.h"
#include "weather/camera_cloud/camera_cloud_registration.h"
#include "root/startup/weather_to_viewfinder.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "viewfinder/scene_loading/ports.h"
#include "viewfinder/sky/gfs_cloud_grid_fetch.h"
#include "viewfinder/sky/ports.h"
#include "weather/forecast/core/gfs_grib_fixtures.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/gfs_filter_settings.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

constexpr const char* kFilterPath = "/cgi-bin/filter_gfs_0p25.pl";

// The viewfinder's GFS grids from the forecast sources, the filter service
// being a local server that answers the GRIB2 fixtures.
class WeatherCloudGridsInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each exchange empties a port and returns what it held. This has to come before the start-up
    // calls below, or the saved values would be the ones this fixture installs.
    before_ = viewfinder::gfsGridSourcePort.exchange(std::nullopt);
    cameraBefore_ = weather::cameraCloudForecastPort.exchange(std::nullopt);
    providerBefore_ = viewfinder::providerCloudGridPort.exchange(std::nullopt);
    aerosolBefore_ = viewfinder::skyAerosolPort.exchange(std::nullopt);
    airBefore_ = viewfinder::sceneAirWeatherPort.exchange(std::nullopt);
    // The forecast clock and the grid fetch both read the same member, so the choice of run and
    // the fetch agree on the time.
    weather::setForecastClockForTesting([this] { return now; });
    // The base URL is stored with a trailing slash, yet the requests must still arrive at
    // kFilterPath, which itself starts with one.
    platform::Preferences::instance().setString(weather::kGfsFilterBaseUrlKey, server.baseUrl() + "/");
    connectWeatherToViewfinder();
    weather::registerCameraCloudForecast();
  }
  void TearDown() override {
    platform::Preferences::instance().remove(weather::kGfsFilterBaseUrlKey);
    // The clock's lambda captures this fixture, so it must be gone before the fixture is
    // destroyed.
    weather::setForecastClockForTesting(nullptr);
    viewfinder::gfsGridSourcePort.exchange(before_);
    weather::cameraCloudForecastPort.exchange(cameraBefore_);
    viewfinder::providerCloudGridPort.exchange(providerBefore_);
    viewfinder::skyAerosolPort.exchange(aerosolBefore_);
    viewfinder::sceneAirWeatherPort.exchange(airBefore_);
  }

  LocalHttpServer server;
  base::DateTime now = base::DateTime::utc(2026, 12, 29, 8, 30);
  viewfinder::GfsCloudGridFetch fetch{[this] { return now; }};
  std::optional<viewfinder::GfsGridSourcePort> before_;
  std::optional<weather::CameraCloudForecastPort> cameraBefore_;
  std::optional<viewfinder::ProviderCloudGridPort> providerBefore_;
  std::optional<viewfinder::SkyAerosolPort> aerosolBefore_;
  std::optional<viewfinder::SceneAirWeatherPort> airBefore_;
};

TEST_F(WeatherCloudGridsInstallTest, TheFilterAnswerIsDecodedIntoTheGridOfTheRunsHour) {
  server.route("GET", kFilterPath, {.body = weather::testing::readGfsFixture("gfs_subset.grib2")});
  // With the clock at 08:30 UTC the 00 UTC run is used. The instant 07:40 falls back to the full
  // hour 07:00, which is forecast hour 7 of that run and gives the f007 in the file name.
  const auto grid = runTask(fetch.fetchGfsGrid(base::DateTime::utc(2026, 12, 29, 7, 40), -34.5, 151));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->cloudCover.size(), 10u);
  EXPECT_EQ(grid->columns, 9);
  EXPECT_DOUBLE_EQ(grid->firstLatitude, -33.5);
  EXPECT_EQ(grid->validTime, base::DateTime::utc(2026, 12, 29, 7));  // 00 UTC run + 7 h
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string query = server.requests()[0].query;
  EXPECT_NE(query.find("file=gfs.t00z.pgrb2.0p25.f007&dir=%2Fgfs.20261229%2F00%2Fatmos"), std::string::npos) << query;
  // The requested box reaches 2.7 degrees to each side of the latitude: -34.5 + 2.7 = -31.80 and
  // -34.5 - 2.7 = -37.20.
  EXPECT_NE(query.find("&toplat=-31.80&bottomlat=-37.20"), std::string::npos) << query;
}

TEST_F(WeatherCloudGridsInstallTest, PagesThatAreNoUsableGribGiveNoGrid) {
  const std::string subset = weather::testing::readGfsFixture("gfs_subset.grib2");
  // The answers fail in different ways: a long page that is not GRIB, a short text that merely
  // begins with GRIB, a real file cut after 200 bytes, and a whole fixture that still yields no
  // grid. The server sends each with its default status, so the body alone has to give them away.
  const LocalHttpServer::Response answers[] = {
      {.body = "<html><body><h1>Data file is not present</h1></body></html>" + std::string(300, ' ')},
      {.body = "GRIB but a short page"},
      {.body = subset.substr(0, 200)},  // cut inside the first message
      {.body = weather::testing::readGfsFixture("gfs_complex_only.grib2")},
  };
  for (const auto& answer : answers) {
    server.route("GET", kFilterPath, answer);
    // A new capture for each answer keeps the messages of an earlier one from satisfying the
    // checks below.
    orvane::testing::LogCapture logs;
    EXPECT_EQ(runTask(fetch.fetchGfsGrid(base::DateTime::utc(2026, 12, 29, 9), -34.5, 151)), std::nullopt)
        << answer.body.substr(0, 20);
    // The size picks out the answer cut to 200 bytes, the one whose log lines are checked for the
    // address and the reason.
    if (answer.body.size() == 200) {
      EXPECT_TRUE(logs.contains("GFS answer unreadable: " + server.baseUrl() + kFilterPath));
      EXPECT_TRUE(logs.contains("is cut short"));
    }
  }
}

TEST_F(WeatherCloudGridsInstallTest, WithoutTheSettingTheFilterIsAskedOfNomads) {
  platform::Preferences::instance().remove(weather::kGfsFilterBaseUrlKey);
  const auto& port = viewfinder::gfsGridSourcePort.get();
  // rfind with position 0 looks at the start of the string alone, so a result of 0 means that the
  // URL begins with this prefix.
  EXPECT_EQ(port.gfsFilterUrl({now, 0}, 0, 0).rfind("https://nomads.ncep.noaa.gov/cgi-bin/filter_gfs_0p25.pl?", 0), 0u);
  // GFS runs reach 384 hours ahead, so an instant 400 hours from now lies beyond them and no run
  // is chosen.
  EXPECT_EQ(port.chooseGfsRun(now.add(base::Duration::hours(400))), std::nullopt);
  // A chosen cloud model asks the forecast service's point grid first.
  EXPECT_TRUE(viewfinder::providerCloudGridPort.get().fetchProviderCloudGrid);
}

// The camera-cloud layers' forecast from the forecast service's cells.
TEST_F(WeatherCloudGridsInstallTest, TheCameraCloudLayersGetTheCellsOfTheForecastService) {
  // The request log is shared by the process; it is emptied here because the test later reads its
  // last entry.
  weather::resetForecastRequestsForTesting();
  platform::Preferences::instance().setString(weather::kForecastBaseUrlKey, server.baseUrl());
  server.route("GET", "/v1/forecast", [](const orvane::testing::RecordedRequest& request) {
    const std::string latitudes = request.query.substr(0, request.query.find("&longitude="));
    // The latitudes come before "&longitude=" as a comma-separated list, so commas plus one is the
    // number of cells: three commas mean four cells. The reply must hold one object for each cell,
    // in the order asked.
    const auto cells = static_cast<std::size_t>(std::count(latitudes.begin(), latitudes.end(), ',')) + 1;
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < cells; ++i) {
      const int n = static_cast<int>(i);
      // The cell under the camera lacks the 600 hPa height; the last cell's
      // hours end before the instant.
      const nlohmann::json mid = i == 0 ? nlohmann::json{nullptr, nullptr} : nlohmann::json{4100 + n, 4300 + n};
      const nlohmann::json times = i == 3 ? nlohmann::json{"2026-12-29T05:00", "2026-12-29T06:00"}
                                          : nlohmann::json{"2026-12-29T06:00", "2026-12-29T07:00"};
      list.push_back({{"elevation", 500 + 100 * n},
                      {"hourly",
                       {{"time", times},
                        {"cloud_cover_low", {20 + 10 * n, 40 + 10 * n}},
                        {"cloud_cover_mid", {0, nullptr}},
                        {"cloud_cover_high", {100, 100}},
                        {"geopotential_height_850hPa", {1400 + i, 1500 + i}},
                        {"geopotential_height_600hPa", mid},
                        {"geopotential_height_300hPa", {9000, 9200}}}}});
    }
    return LocalHttpServer::Response{.headers = {{"Content-Type", "application/json"}}, .body = list.dump()};
  });
  weather::CameraCloudGridRequest request;
  request.camera = {46.5, 8.0};
  request.cells.camera = request.camera;
  request.cells.columnStep = 0.25;
  // (46.5, 8.0) first; (186, 33) lies nearer to it than (187, 32).
  request.cells.cells = {{186, 32, 0.25}, {187, 32, 0.25}, {186, 33, 0.25}, {185, 32, 0.25}};
  // The instant 06:30 lies midway between the two hours that the first three cells carry, so each
  // interpolated value below is the mean of its pair.
  const weather::CameraCloudForecastResult result = runTask(weather::cameraCloudForecastPort.get().fetchForecast(
      request, {{weather::CloudBand::high, 8800}}, "icon_seamless", base::DateTime::utc(2026, 12, 29, 6, 30)));
  ASSERT_TRUE(result.forecast);
  EXPECT_EQ(result.completion, weather::CameraCloudCompletion::partial) << "one cell's hours miss the instant";
  const weather::CloudLayerForecast& forecast = *result.forecast;
  EXPECT_EQ(forecast.modelName, "ICON");
  EXPECT_EQ(forecast.runTime, "2026-12-29T06:30Z");
  EXPECT_EQ(forecast.cellCount, 4u) << "the cell its hours miss still counts";
  // Three of the four cells carry values: (185, 32) is asked fourth, and its hours end at 06:00.
  ASSERT_EQ(forecast.grid.cells.size(), 3u);
  EXPECT_FALSE(forecast.grid.cells.contains(weather::cloudGridKey(185, 32)));
  const auto& camera = forecast.grid.cells.at(weather::cloudGridKey(186, 32)).values;
  EXPECT_EQ(camera[0], 30);             // halfway from 20 to 40
  EXPECT_EQ(camera[1], std::nullopt);   // a null hour beside it
  // This cell is second in the request, so n is 1 and its low cloud runs from 30 to 50, halfway
  // 40. A mix-up in the order of the cells would show here.
  EXPECT_EQ(forecast.grid.cells.at(weather::cloudGridKey(187, 32)).values[0], 40);
  // Heights of the cell under the camera; where it has none, of the nearest
  // cell that has one; the manual one kept.
  EXPECT_EQ(forecast.bandHeights.at(weather::CloudBand::low), 1450);
  // The nearest cell with a 600 hPa height is (186, 33), third in the request: 4102 and 4302 give
  // 4202. Taking the second cell instead would give 4201.
  EXPECT_EQ(forecast.bandHeights.at(weather::CloudBand::mid), 4202);
  // The service's own heights, 9000 and 9200, would give 9100, but the height set by hand wins.
  // For that reason the high band is missing from pressureLevelBands and stands in manualBands.
  EXPECT_EQ(forecast.bandHeights.at(weather::CloudBand::high), 8800);
  EXPECT_EQ(forecast.pressureLevelBands, (std::set{weather::CloudBand::low, weather::CloudBand::mid}));
  EXPECT_EQ(forecast.manualBands, std::set{weather::CloudBand::high});
  EXPECT_EQ(forecast.groundElevation, 500);
  // All four cells travel in a single request, which the log counts as points.
  EXPECT_EQ(weather::forecastRequestLog().entries().back().detail, "HTTP 200 · 4 pts");

  // The WeatherNext ensemble mean has no cells: failed without a request.
  const auto none = runTask(weather::cameraCloudForecastPort.get().fetchForecast(
      request, {}, "google_weathernext2_ensemble_mean", base::DateTime::utc(2026, 12, 29, 6, 30)));
  EXPECT_FALSE(none.forecast);
  EXPECT_EQ(none.completion, weather::CameraCloudCompletion::failed);
  // The count still stands at the one request of the first fetch, so the refused model sent
  // nothing.
  EXPECT_EQ(server.requests().size(), 1u);
  // TearDown does not remove this key, so the test that sets it does.
  platform::Preferences::instance().remove(weather::kForecastBaseUrlKey);
  weather::resetForecastRequestsForTesting();
}

}  // namespace
}  // namespace orvane::root
