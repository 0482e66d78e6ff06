/*
 * Checks the state that camera clouds share through holders, the choice of forecast model, the
 * band names and heights, and the painting of one cloud tile to PNG. The model is worked out from
 * two holders at the time of the call, so the test sets both before it reads the result. The
 * holders outlive a single test, which makes clearing them part of the work.
 */
#include "weather/camera_cloud/camera_cloud_state.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>

#include "weather/camera_cloud/cloud_tile_png.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

TEST(CameraCloudState, HoldersStartAsTheLayersExpect) {
  EXPECT_EQ(cameraCloudShownBands().value(), std::set<CloudBand>{CloudBand::low});
  EXPECT_TRUE(cameraCloudBandHeights().value().empty());
  EXPECT_EQ(cameraCloudLoadState().value().status, CameraCloudLoadStatus::idle);
}

TEST(CameraCloudState, ModelChoiceFallsBackToTheAppModelThenEcmwf) {
  struct Case {
    std::optional<std::string> appModel;
    std::optional<std::string> override;
    std::string expected;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, "ecmwf_ifs025"},
      {"best_match", std::nullopt, "ecmwf_ifs025"},
      {"no_such_model", std::nullopt, "ecmwf_ifs025"},
      {"jma_seamless", std::nullopt, "jma_seamless"},
      {"gfs_seamless", "icon_seamless", "icon_seamless"},
  };
  for (const Case& c : cases) {
    // The override wins over the app's model, and an app model that is not accepted here gives way
    // to ecmwf_ifs025, as best_match does.
    weather::weatherModelChoice().setValue(c.appModel);
    cameraCloudModelOverride().setValue(c.override);
    EXPECT_EQ(cameraCloudModelId(), c.expected) << c.appModel.value_or("-") << " " << c.override.value_or("-");
  }
  // Without this reset the last row's gfs_seamless and icon_seamless would stay set for later
  // tests in the same process.
  weather::weatherModelChoice().setValue(std::nullopt);
  cameraCloudModelOverride().setValue(std::nullopt);
  EXPECT_TRUE(isCameraCloudModelChoice("ecmwf_ifs"));
  // jma_seamless is followed above as the app's model, yet it is no choice for the camera clouds
  // themselves.
  EXPECT_FALSE(isCameraCloudModelChoice("jma_seamless"));
}

TEST(CameraCloudState, BandNamesAndHeights) {
  EXPECT_TRUE(isCloudBandName("mid"));
  EXPECT_FALSE(isCloudBandName("Low"));
  EXPECT_FALSE(isCloudBandName(" low"));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(cloudLevelHeightMeters(2100, 1800, CloudBand::low), 2100);
  EXPECT_EQ(cloudLevelHeightMeters(std::nullopt, 1800, CloudBand::low), 1800);
  // A NaN height counts as missing, so the band's own 4200 is used.
  EXPECT_EQ(cloudLevelHeightMeters(std::nullopt, nan, CloudBand::mid), 4200);
  EXPECT_EQ(cloudLevelHeightMeters(std::nullopt, std::nullopt, CloudBand::high), 9160);
}

TEST(CloudTilePng, EncodesThePaintedPixels) {
  const CloudLayerSampler cloud = [](const common::GeoPoint&, double) {
    return CloudLayerSample{.red = 0.4, .green = 0.2, .blue = 0.0, .alpha = 0.5};
  };
  const std::optional<QByteArray> png = rasteriseCloudTile({cloud}, 3, 5, 4);
  ASSERT_TRUE(png);
  const QImage image = QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGBA8888);
  ASSERT_EQ(image.size(), QSize(256, 256));
  // Samples carry colour already multiplied by alpha: 0.4 / 0.5 * 255 = 204, and alpha 127.5
  // rounds up to 128.
  EXPECT_EQ(image.pixelColor(10, 10), QColor(204, 102, 0, 128));
  EXPECT_FALSE(rasteriseCloudTile({}, 3, 5, 4));
}

}  // namespace
}  // namespace orvane::weather
