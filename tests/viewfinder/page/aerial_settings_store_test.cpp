#include "viewfinder/page/aerial_settings_store.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"

namespace orvane::viewfinder {
namespace {

class AerialSettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { resetAerialSettingsForTesting(); }
  void TearDown() override { resetAerialSettingsForTesting(); }
  platform::Preferences& prefs = platform::Preferences::instance();
};

TEST_F(AerialSettingsStoreTest, TheCameraLoadsItsStoredValuesOrItsDefaults) {
  loadAerialCameraPrefs(prefs);
  EXPECT_EQ(aerialCameraPrefs().value(), AerialCameraPrefs{});
  EXPECT_EQ(aerialCameraPrefs().value().presetId, "air3s");

  prefs.setString("vf_aerialDronePreset", "mini4pro");
  prefs.setDouble("vf_aerialFocalMm", 70);
  prefs.setBool("vf_aerialPortrait", true);
  prefs.setInt("vf_aerialOverlap", 20);
  prefs.setString("vf_aerialProjection", "stereographic");
  loadAerialCameraPrefs(prefs);
  EXPECT_EQ(aerialCameraPrefs().value(), (AerialCameraPrefs{.presetId = "mini4pro",
                                                            .focalMm = 70,
                                                            .portrait = true,
                                                            .overlapPercent = 20,
                                                            .projection = AerialOutputProjection::stereographic}));
  prefs.setString("vf_aerialProjection", "sphere360");
  loadAerialCameraPrefs(prefs);
  EXPECT_EQ(aerialCameraPrefs().value().projection, AerialOutputProjection::rectilinear);
}

TEST_F(AerialSettingsStoreTest, SavingTheCameraKeepsAndWritesItsFiveValues) {
  AerialShotSettings shot;
  shot.presetId = "avata360";
  shot.focalMm = 16;
  shot.portrait = true;
  shot.overlapPercent = 50;
  shot.projection = AerialOutputProjection::littlePlanet;
  shot.heightM = 900;  // not a stored value
  saveAerialCamera(aerialCameraOf(shot));
  EXPECT_EQ(aerialCameraPrefs().value().presetId, "avata360");
  EXPECT_EQ(prefs.getString("vf_aerialDronePreset"), "avata360");
  EXPECT_EQ(prefs.getDouble("vf_aerialFocalMm"), 16);
  EXPECT_EQ(prefs.getBool("vf_aerialPortrait"), true);
  EXPECT_EQ(prefs.getInt("vf_aerialOverlap"), 50);
  EXPECT_EQ(prefs.getString("vf_aerialProjection"), "littlePlanet");
  resetAerialSettingsForTesting();
  loadAerialCameraPrefs(prefs);
  EXPECT_EQ(aerialCameraPrefs().value(), aerialCameraOf(shot));
}

TEST_F(AerialSettingsStoreTest, TheDroneChoiceStartsAtAir3sAndLoadsTheShortList) {
  EXPECT_EQ(selectedDronePresetId().value(), "air3s");
  loadDroneChoice(prefs);
  EXPECT_EQ(selectedDronePresetId().value(), "air3s");
  EXPECT_TRUE(myDroneIds().value().empty());
  prefs.setString("vf_aerialDronePreset", "flip");
  prefs.setStringList("aerial_my_drones", {"flip", "air3s"});
  loadDroneChoice(prefs);
  EXPECT_EQ(selectedDronePresetId().value(), "flip");
  EXPECT_EQ(myDroneIds().value(), (std::vector<std::string>{"flip", "air3s"}));
}

TEST_F(AerialSettingsStoreTest, AShortListPickMovesToTheFrontAndAnUnlistedOneChangesNothing) {
  saveMyDrones({"flip", "air3s", "mini4pro"});
  EXPECT_EQ(prefs.getStringList("aerial_my_drones"), (std::vector<std::string>{"flip", "air3s", "mini4pro"}));
  rememberDroneFirst("mini4pro");
  const std::vector<std::string> moved{"mini4pro", "flip", "air3s"};
  EXPECT_EQ(myDroneIds().value(), moved);
  EXPECT_EQ(prefs.getStringList("aerial_my_drones"), moved);
  prefs.remove("aerial_my_drones");
  rememberDroneFirst("avata360");
  EXPECT_EQ(myDroneIds().value(), moved);
  EXPECT_FALSE(prefs.getStringList("aerial_my_drones")) << "nothing written for an id not on the list";
}

}  // namespace
}  // namespace orvane::viewfinder
