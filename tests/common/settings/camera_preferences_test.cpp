#include "common/settings/camera_preferences.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/preferences.h"

namespace orvane::common {
namespace {

using platform::Preferences;

// The loaders act once per process; each test starts them afresh.
class CameraPreferences : public ::testing::Test {
 protected:
  void SetUp() override { resetCameraPreferencesForTesting(); }
};

TEST_F(CameraPreferences, TheStoredBodyAndModeAreLoadedOnce) {
  EXPECT_EQ(selectedCameraNotifier().value(), std::nullopt);
  EXPECT_FALSE(cocPixelLevel().value());
  auto& prefs = Preferences::instance();
  prefs.setString("camera.name", "EOS R5");
  prefs.setDouble("camera.w", 36.0);
  prefs.setInt("camera.h", 24);
  prefs.setDouble("camera.mp", -1);
  prefs.setString("camera.maker", "Canon");
  prefs.setBool("camera.coc_pixel_level", true);
  int notified = 0;
  auto listening = selectedCameraNotifier().addListener([&] { ++notified; });

  loadCameraBodyPrefs();
  EXPECT_EQ(selectedCameraNotifier().value(), (CameraSensor{"EOS R5", "Canon", 36, 24, std::nullopt}))
      << "megapixels of -1 mean none";
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(cocPixelLevel().value());
  const CameraSensor body{"", std::nullopt, 36, 24, 24.0};
  EXPECT_DOUBLE_EQ(circleOfConfusionMm(body), pixelLevelCoc(body));

  prefs.setDouble("camera.w", 23.5);
  loadCameraBodyPrefs();
  EXPECT_EQ(selectedCameraNotifier().value()->widthMm, 36) << "a second call does nothing";
}

TEST_F(CameraPreferences, ABodyNeedsBothDimensionsAsNumbers) {
  auto& prefs = Preferences::instance();
  prefs.setString("camera.w", "36");
  prefs.setDouble("camera.h", 24);
  prefs.setString("camera.coc_pixel_level", "true");
  loadCameraBodyPrefs();
  EXPECT_EQ(selectedCameraNotifier().value(), std::nullopt);
  EXPECT_FALSE(cocPixelLevel().value());
  EXPECT_DOUBLE_EQ(circleOfConfusionMm(CameraSensor{"", std::nullopt, 36, 24, 24.0}), 43.266615305567875 / 1500);
}

TEST_F(CameraPreferences, ASavedCameraIsPublishedBeforeItIsStoredAndReadsBack) {
  auto& prefs = Preferences::instance();
  const CameraSensor withMaker{"A7 IV", "Sony", 35.9, 23.9, 33.0};
  std::optional<std::string> storedNameWhenNotified;
  auto listening = selectedCameraNotifier().addListener(
      [&] { storedNameWhenNotified = prefs.getString("camera.name").value_or("(none)"); });
  saveSelectedCamera(withMaker);
  EXPECT_EQ(selectedCameraNotifier().value(), withMaker);
  EXPECT_EQ(storedNameWhenNotified, "(none)") << "listeners see the camera before anything is stored";
  EXPECT_EQ(prefs.getString("camera.name"), "A7 IV");
  EXPECT_EQ(prefs.getDouble("camera.w"), 35.9);
  EXPECT_EQ(prefs.getDouble("camera.h"), 23.9);
  EXPECT_EQ(prefs.getDouble("camera.mp"), 33.0);
  EXPECT_EQ(prefs.getString("camera.maker"), "Sony");

  const CameraSensor custom{"My rig", std::nullopt, 36, 24, std::nullopt};
  saveSelectedCamera(custom);
  EXPECT_EQ(prefs.getDouble("camera.mp"), -1.0) << "no megapixels are stored as -1";
  EXPECT_FALSE(prefs.containsKey("camera.maker")) << "a camera without maker removes the stored one";

  resetCameraPreferencesForTesting();
  loadCameraBodyPrefs();
  EXPECT_EQ(selectedCameraNotifier().value(), custom) << "read back without megapixels and maker";
}

TEST_F(CameraPreferences, TheCircleOfConfusionModeIsPublishedThenStored) {
  auto& prefs = Preferences::instance();
  std::vector<std::optional<bool>> storedWhenNotified;
  auto listening = cocPixelLevel().addListener(
      [&] { storedWhenNotified.push_back(prefs.getBool("camera.coc_pixel_level")); });
  const CameraSensor body{"", std::nullopt, 36, 24, 24.0};
  setCocPixelLevel(true);
  EXPECT_TRUE(cocPixelLevel().value());
  EXPECT_EQ(prefs.getBool("camera.coc_pixel_level"), true);
  EXPECT_DOUBLE_EQ(circleOfConfusionMm(body), 0.012);
  setCocPixelLevel(true);
  setCocPixelLevel(false);
  EXPECT_EQ(prefs.getBool("camera.coc_pixel_level"), false);
  EXPECT_DOUBLE_EQ(circleOfConfusionMm(body), cocDiagonal(body));
  EXPECT_EQ(storedWhenNotified, (std::vector<std::optional<bool>>{std::nullopt, true}))
      << "listeners hear each change once, before it is stored";

  resetCameraPreferencesForTesting();
  prefs.setBool("camera.coc_pixel_level", true);
  loadCameraBodyPrefs();
  EXPECT_TRUE(cocPixelLevel().value()) << "read back once per run";
}

TEST_F(CameraPreferences, TheLensFocalLengthIsRestoredClampedAndStored) {
  EXPECT_EQ(lensFocalLengthMm().value(), 50);
  Preferences::instance().setDouble("lens.focal", 9000);
  restoreFocalLengthPref();
  EXPECT_EQ(lensFocalLengthMm().value(), 5000);

  setFocalLengthMm(0.5);
  EXPECT_EQ(lensFocalLengthMm().value(), 1);
  EXPECT_EQ(Preferences::instance().getDouble("lens.focal"), 1.0);
  setFocalLengthMm(85);
  Preferences::instance().setDouble("lens.focal", 200);
  restoreFocalLengthPref();
  EXPECT_EQ(lensFocalLengthMm().value(), 85) << "restored once per process";
}

TEST_F(CameraPreferences, ANonPositiveStoredFocalLengthIsIgnored) {
  Preferences::instance().setDouble("lens.focal", 0);
  restoreFocalLengthPref();
  EXPECT_EQ(lensFocalLengthMm().value(), 50);
}

}  // namespace
}  // namespace orvane::common
