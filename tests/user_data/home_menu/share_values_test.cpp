#include "user_data/home_menu/share_values.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <limits>

#include "common/settings/camera_preferences.h"
#include "common/widgets/view_test_support.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_camera_values.h"
#include "support/scoped_port_fill.h"
#include "user_data/home_menu/ui/share_qr_content.h"

namespace orvane::user_data {
namespace {

class ShareValuesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    map::HomeMapCameraState& state = map::homeMapCameraState();
    state.cameraPinPoint.setValue(std::nullopt);
    state.scenePinPoint.setValue(std::nullopt);
    state.cameraPortrait.setValue(false);
    state.cameraFocalMm.setValue(35);
    common::selectedCameraNotifier().setValue(std::nullopt);
  }
  orvane::testing::ScopedPortFill<HomeMapCameraValuesPort> cameraValues{
      homeMapCameraValuesPort, [](HomeMapCameraValuesPort& p) { p = map::homeMapCameraValuesServices(); }};
};

TEST_F(ShareValuesTest, TheAngleOfViewSpansTheSensorSideAcrossTheFrame) {
  map::homeMapCameraState().cameraFocalMm.setValue(35);
  EXPECT_NEAR(angleOfViewDeg(), 54.4322, 1e-4) << "full frame without a selected body";
  map::homeMapCameraState().cameraPortrait.setValue(true);
  EXPECT_NEAR(angleOfViewDeg(), 37.8493, 1e-4);

  common::CameraSensor apsC;
  apsC.widthMm = 23.5;
  apsC.heightMm = 15.6;
  common::selectedCameraNotifier().setValue(apsC);
  map::homeMapCameraState().cameraPortrait.setValue(false);
  map::homeMapCameraState().cameraFocalMm.setValue(23.5 / 2);
  EXPECT_NEAR(angleOfViewDeg(), 90.0, 1e-9);
}

TEST_F(ShareValuesTest, NumbersKeepAtMostSixDecimalsWithoutTrailingZeros) {
  const std::pair<double, const char*> cases[] = {
      {10, "10"},         {1.5, "1.5"},           {0.0000004, "0"},   {-12.3456789, "-12.345679"},
      {100.25, "100.25"}, {0, "0"},               {-0.5, "-0.5"},     {1e7, "10000000"},
      {0.0000015, "0.000002"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(shareNumberText(value), text) << value;
}

TEST_F(ShareValuesTest, OnlyPlacedPinsCanBeShared) {
  EXPECT_EQ(shareTargetsAvailable(), (ShareTargets{false, false}));
  map::homeMapCameraState().scenePinPoint.setValue(common::GeoPoint{46.5, 8.0});
  EXPECT_EQ(shareTargetsAvailable(), (ShareTargets{.cameraPinSet = false, .scenePinSet = true}))
      << "only the scene choice is enabled";
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{46.4, 8.1});
  EXPECT_EQ(shareTargetsAvailable(), (ShareTargets{true, true}));
}

TEST(ShareQrContentTest, ShowsTheImageAndNothingForBytesThatAreNoImage) {
  QImage qr(25, 25, QImage::Format_Mono);
  qr.fill(1);
  for (int i = 0; i < 25; i += 2) qr.setPixel(i, i, 0);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(qr.save(&buffer, "PNG"));
  ShareQrContent shown(png);
  EXPECT_TRUE(shown.hasImage());
  shown.resize(280, 280);
  EXPECT_TRUE(shown.grab().save(common::testing::snapshotDir() + "/share_qr_content.png"));

  ShareQrContent broken(QByteArray("not a png"));
  EXPECT_FALSE(broken.hasImage());
}

}  // namespace
}  // namespace orvane::user_data
