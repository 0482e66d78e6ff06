#include "viewfinder/page/viewfinder_setting_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/core/preferences.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::viewfinder {
namespace {

class ViewfinderSettingValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { resetViewfinderSettingValuesForTesting(); }
  void TearDown() override { resetViewfinderSettingValuesForTesting(); }
  platform::Preferences& prefs = platform::Preferences::instance();
};

TEST_F(ViewfinderSettingValuesTest, NothingStoredKeepsTheInitialValues) {
  applyStoredViewfinderSettings(prefs);
  const ViewfinderSettingValues& values = viewfinderSettingValues();
  EXPECT_EQ(values.fovY.value(), defaultViewfinderFovY());
  EXPECT_EQ(values.projection.value(), ViewfinderProjection::rectilinear);
  EXPECT_EQ(values.exposureShutter.value(), 0.008);
  EXPECT_EQ(values.rotationMode.value(), ViewfinderRotationMode::autoRotate);
  EXPECT_EQ(values.sceneDotMode.value(), SceneDotMode::small);
  EXPECT_EQ(values.meteorSimMode.value(), MeteorSimMode::accelerated);
  EXPECT_EQ(values.aerialFlightGear.value(), AerialFlightGear::normal);
  EXPECT_EQ(values.aerialStickMode.value(), AerialStickMode::mode2);
  EXPECT_EQ(values.aerialExpo[0].value(), 0.4);
  EXPECT_EQ(values.aerialExpo[1].value(), 0.4);
  EXPECT_EQ(values.aerialExpo[2].value(), 0.75);
  EXPECT_TRUE(values.pictureCalibrations.value().empty());
  EXPECT_EQ(values.pinnedSettings.value(), defaultPinnedSettings());
  EXPECT_FALSE(currentSunImageType());
  EXPECT_FALSE(values.selectedMeteorShower.value());
  EXPECT_FALSE(prefs.getString("vf_rotationMode")) << "nothing is written back";
}

TEST_F(ViewfinderSettingValuesTest, StoredValuesGoThroughTheirRules) {
  prefs.setDouble("vf_fovY", 0.5);
  prefs.setString("vf_projection", "fisheye");
  prefs.setDouble("vf_exposureShutter", 60);
  prefs.setBool("vf_lockOrientation", true);
  prefs.setString("vf_meteorSimMode", "realTime");
  prefs.setString("vf_aerialFlightGear", "sport");
  prefs.setDouble("vf_aerialExpo_vertical", 1.4);
  prefs.setString("vf_aerialExpo_yaw", "soft");
  prefs.setString("vf_pictureCalibs", R"({"wide": {"k1": 0.1, "name": "x"}, "bad": [1]})");
  prefs.setStringList("vf_pinnedSettings", {"play"});
  prefs.setString("vf_sunImageType", "");
  applyStoredViewfinderSettings(prefs);
  const ViewfinderSettingValues& values = viewfinderSettingValues();
  EXPECT_EQ(values.fovY.value(), 0.5);
  EXPECT_EQ(values.projection.value(), ViewfinderProjection::fisheye);
  EXPECT_EQ(values.exposureShutter.value(), 30);
  EXPECT_EQ(values.rotationMode.value(), ViewfinderRotationMode::portrait);
  EXPECT_EQ(prefs.getString("vf_rotationMode"), "portrait") << "the older flag's mode is written back by name";
  EXPECT_EQ(values.meteorSimMode.value(), MeteorSimMode::off);
  EXPECT_EQ(values.aerialFlightGear.value(), AerialFlightGear::sport);
  EXPECT_EQ(values.aerialExpo[1].value(), 1);
  EXPECT_EQ(values.aerialExpo[2].value(), 0.75) << "a stored text keeps the default";
  EXPECT_EQ(values.pictureCalibrations.value(), (PictureCalibrations{{"wide", {{"k1", 0.1}}}}));
  EXPECT_EQ(values.pinnedSettings.value(), (std::vector<std::string>{"play"}));
  EXPECT_FALSE(currentSunImageType()) << "an empty text counts as none";

  prefs.setString("vf_rotationMode", "landscape");
  prefs.setString("vf_pictureCalibs", "{not json");
  prefs.setString("vf_sunImageType", "hydrogenAlpha");
  applyStoredViewfinderSettings(prefs);
  EXPECT_EQ(values.rotationMode.value(), ViewfinderRotationMode::landscape) << "the mode wins over the flag";
  EXPECT_TRUE(values.pictureCalibrations.value().empty());
  EXPECT_EQ(currentSunImageType(), "hydrogenAlpha");
}

TEST_F(ViewfinderSettingValuesTest, TheEmbeddedMapZoomIsClampedHeldAndStored) {
  EXPECT_FALSE(viewfinderSettingValues().embeddedMapZoom.value());
  const std::pair<double, double> zooms[] = {{25, 21}, {1, 3}, {12.5, 12.5}};
  for (const auto& [zoom, stored] : zooms) {
    setEmbeddedMapZoom(zoom);
    EXPECT_EQ(viewfinderSettingValues().embeddedMapZoom.value(), stored) << zoom;
    EXPECT_EQ(prefs.getDouble("vf_embeddedMapZoom"), stored) << zoom;
  }
  setEmbeddedMapZoom(std::nan(""));
  EXPECT_EQ(prefs.getDouble("vf_embeddedMapZoom"), 12.5) << "NaN changes nothing";

  // The page reads the stored zoom back through the same bounds.
  resetViewfinderSettingValuesForTesting();
  prefs.setDouble("vf_embeddedMapZoom", 30);
  applyStoredViewfinderSettings(prefs);
  EXPECT_EQ(viewfinderSettingValues().embeddedMapZoom.value(), 21);
}

TEST_F(ViewfinderSettingValuesTest, MeteorsAnimateWithAShowerWhileTheMeteorLayerIsOn) {
  ViewfinderSettingValues& values = viewfinderSettingValues();
  OverlayPreferences& overlays = OverlayPreferences::instance();
  const MeteorOverlayMode layerBefore = overlays.meteorMode;
  EXPECT_EQ(layerBefore, MeteorOverlayMode::selected) << "the meteor layer starts on";
  EXPECT_EQ(resolveMeteorSimMode(), MeteorSimMode::accelerated);
  EXPECT_FALSE(isLiveMeteorOverlayActive()) << "no shower chosen";

  values.selectedMeteorShower.setValue("PER");
  EXPECT_TRUE(isLiveMeteorOverlayActive());
  values.meteorSimMode.setValue(MeteorSimMode::off);
  EXPECT_EQ(resolveMeteorSimMode(), MeteorSimMode::realTime);
  EXPECT_TRUE(isLiveMeteorOverlayActive());
  overlays.meteorMode = MeteorOverlayMode::off;
  EXPECT_EQ(resolveMeteorSimMode(), MeteorSimMode::off);
  EXPECT_FALSE(isLiveMeteorOverlayActive());
  values.meteorSimMode.setValue(MeteorSimMode::accelerated);
  EXPECT_FALSE(isLiveMeteorOverlayActive()) << "not even fast without the layer";

  // The accumulate switch counts only while the simulation runs.
  EXPECT_EQ(accumulationHours(), 2.0);
  values.meteorAccumulate.setValue(true);
  EXPECT_FALSE(accumulationActive()) << "the layer is off";
  overlays.meteorMode = MeteorOverlayMode::selected;
  EXPECT_TRUE(accumulationActive());
  values.meteorSimMode.setValue(MeteorSimMode::off);
  EXPECT_TRUE(accumulationActive()) << "at the real rate too";
  values.meteorAccumulationHours.setValue(std::nullopt);
  EXPECT_EQ(accumulationHours(), std::nullopt);
  overlays.meteorMode = layerBefore;
}

}  // namespace
}  // namespace orvane::viewfinder
