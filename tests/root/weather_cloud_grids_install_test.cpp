#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "root/startup/install_weather_cloud_grids.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "viewfinder/sky/gfs_cloud_grid_fetch.h"
#include "viewfinder/sky/ports.h"
#include "weather/forecast/core/gfs_grib_fixtures.h"
#include "weather/forecast/forecast_request_log.h"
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
    before_ = viewfinder::gfsGridSourcePort.exchange(std::nullopt);
    weather::setForecastClockForTesting([this] { return now; });
    platform::Preferences::instance().setString(weather::kGfsFilterBaseUrlKey, server.baseUrl() + "/");
    installWeatherCloudGrids();
  }
  void TearDown() override {
    platform::Preferences::instance().remove(weather::kGfsFilterBaseUrlKey);
    weather::setForecastClockForTesting(nullptr);
    viewfinder::gfsGridSourcePort.exchange(before_);
  }

  LocalHttpServer server;
  base::DateTime now = base::DateTime::utc(2026, 12, 29, 8, 30);
  viewfinder::GfsCloudGridFetch fetch{[this] { return now; }};
  std::optional<viewfinder::GfsGridSourcePort> before_;
};

TEST_F(WeatherCloudGridsInstallTest, TheFilterAnswerIsDecodedIntoTheGridOfTheRunsHour) {
  server.route("GET", kFilterPath, {.body = weather::testing::readGfsFixture("gfs_subset.grib2")});
  const auto grid = runTask(fetch.fetchGfsGrid(base::DateTime::utc(2026, 12, 29, 7, 40), -34.5, 151));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->cloudCover.size(), 10u);
  EXPECT_EQ(grid->columns, 9);
  EXPECT_DOUBLE_EQ(grid->firstLatitude, -33.5);
  EXPECT_EQ(grid->validTime, base::DateTime::utc(2026, 12, 29, 7));  // 00 UTC run + 7 h
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string query = server.requests()[0].query;
  EXPECT_NE(query.find("file=gfs.t00z.pgrb2.0p25.f007&dir=%2Fgfs.20261229%2F00%2Fatmos"), std::string::npos) << query;
  EXPECT_NE(query.find("&toplat=-31.80&bottomlat=-37.20"), std::string::npos) << query;
}

TEST_F(WeatherCloudGridsInstallTest, PagesThatAreNoUsableGribGiveNoGrid) {
  const std::string subset = weather::testing::readGfsFixture("gfs_subset.grib2");
  const LocalHttpServer::Response answers[] = {
      {.body = "<html><body><h1>Data file is not present</h1></body></html>" + std::string(300, ' ')},
      {.body = "GRIB but a short page"},
      {.body = subset.substr(0, 200)},  // cut inside the first message
      {.body = weather::testing::readGfsFixture("gfs_complex_only.grib2")},
  };
  for (const auto& answer : answers) {
    server.route("GET", kFilterPath, answer);
    orvane::testing::LogCapture logs;
    EXPECT_EQ(runTask(fetch.fetchGfsGrid(base::DateTime::utc(2026, 12, 29, 9), -34.5, 151)), std::nullopt)
        << answer.body.substr(0, 20);
    if (answer.body.size() == 200) {
      EXPECT_TRUE(logs.contains("GFS answer unreadable: " + server.baseUrl() + kFilterPath));
      EXPECT_TRUE(logs.contains("is cut short"));
    }
  }
}

TEST_F(WeatherCloudGridsInstallTest, WithoutTheSettingTheFilterIsAskedOfNomads) {
  platform::Preferences::instance().remove(weather::kGfsFilterBaseUrlKey);
  const auto& port = viewfinder::gfsGridSourcePort.get();
  EXPECT_EQ(port.gfsFilterUrl({now, 0}, 0, 0).rfind("https://nomads.ncep.noaa.gov/cgi-bin/filter_gfs_0p25.pl?", 0), 0u);
  EXPECT_EQ(port.chooseGfsRun(now.add(base::Duration::hours(400))), std::nullopt);
}

}  // namespace
}  // namespace orvane::root
