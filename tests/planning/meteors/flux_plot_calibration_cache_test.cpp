/*
 * Exercises the shared store of plot calibrations against a local HTTP server. A load downloads a
 * picture, calibrates it and keeps the outcome under its address, whether that is a calibration or
 * nothing. Loads that overlap join one run, and later ones are answered from the store without a
 * request. Store and log sink are global, so the fixture resets both around each test.
 */
#include "planning/meteors/flux_plot_calibration_cache.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "planning/meteors/meteor_network_settings.h"
#include "planning/meteors/synthetic_flux_plot.h"
#include "platform/core/log.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

// Encodes the picture in memory, so the server can send real PNG bytes without a file on disk.
std::string pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

class FluxPlotCalibrationCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plotCalibrationCache() = {};
    // The sink captures this fixture, so TearDown must put the previous one back before log_ is
    // destroyed.
    previousSink_ = platform::setLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    platform::setLogSink(previousSink_);
    plotCalibrationCache() = {};
  }

  std::string url(const std::string& path) const { return server_.baseUrl() + path; }

  orvane::testing::LocalHttpServer server_;
  std::vector<std::string> log_;
  platform::LogSink previousSink_;
};

TEST_F(FluxPlotCalibrationCacheTest, TwoAsksWhileRunningShareOneRunAndTheResultIsKept) {
  server_.route("GET", "/flux/plots/plot.png",
                {.headers = {{"Content-Type", "image/png"}}, .body = pngOf(testing::SyntheticPlot{}.draw())});
  const std::string address = url("/flux/plots/plot.png");
  EXPECT_FALSE(hasCachedPlotCalibration(address));
  // Both tasks are created before either result is awaited, so the second call finds the first run
  // still open.
  auto first = loadPlotCalibration(address);
  auto second = loadPlotCalibration(address);
  const auto one = orvane::testing::runTask(std::move(first));
  const auto two = orvane::testing::runTask(std::move(second));
  ASSERT_TRUE(one.has_value());
  ASSERT_TRUE(two.has_value());
  EXPECT_NEAR(*one->leftAxisTop, 30, 0.3);
  EXPECT_EQ(server_.requests().size(), 1u);
  EXPECT_TRUE(hasCachedPlotCalibration(address));
  EXPECT_TRUE(cachedPlotCalibration(address).has_value());
  // A finished run must leave the list of open runs; its result lives on in the cache.
  EXPECT_TRUE(plotCalibrationCache().runs.empty());

  EXPECT_TRUE(orvane::testing::runTask(loadPlotCalibration(address)).has_value());
  EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(FluxPlotCalibrationCacheTest, AFailedRunIsLoggedAndRememberedAsNothing) {
  server_.route("GET", "/missing.png", {.status = 404, .body = "no"});
  server_.route("GET", "/garbage.png", {.body = "not a picture"});
  for (const char* path : {"/missing.png", "/garbage.png"}) {
    SCOPED_TRACE(path);
    const std::string address = url(path);
    EXPECT_FALSE(orvane::testing::runTask(loadPlotCalibration(address)).has_value());
    // A failure counts as cached although it holds no calibration, so the two queries differ on
    // purpose.
    EXPECT_TRUE(hasCachedPlotCalibration(address));
    EXPECT_FALSE(cachedPlotCalibration(address).has_value());
    ASSERT_FALSE(log_.empty());
    // rfind with position 0 matches at the start of the line alone, which makes this a prefix
    // check.
    EXPECT_EQ(log_.back().rfind("GMN plot calibration failed: ", 0), 0u) << log_.back();
    EXPECT_FALSE(orvane::testing::runTask(loadPlotCalibration(address)).has_value());
  }
  // Four loads of two addresses made two requests, so the repeated loads did not try the network
  // again.
  EXPECT_EQ(server_.requests().size(), 2u);
}

}  // namespace
}  // namespace orvane::planning
