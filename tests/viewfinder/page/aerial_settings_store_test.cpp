/*
 * Checks how the drone choice and the short list pass between stored preferences and the values
 * the page observes. Loading reads the store into those values, while saving a list updates both
 * sides. Writing preferences directly stands for what an earlier run left behind.
 */
#include "viewfinder/page/aerial_settings_store.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder {
namespace {

// The values and preferences are shared by the process, so they are reset on both sides of each
// test.
class AerialSettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAerialSettingsForTesting();
    resetViewfinderSettingValuesForTesting();
  }
  void TearDown() override {
    resetAerialSettingsForTesting();
    resetViewfinderSettingValuesForTesting();
  }
  platform::Preferences& prefs = platform::Preferences::instance();
};

TEST_F(AerialSettingsStoreTest, TheDroneChoiceStartsAtAir3sAndLoadsTheShortList) {
  EXPECT_EQ(selectedDronePresetId().value(), "air3s");
  loadDroneChoice();
  EXPECT_EQ(selectedDronePresetId().value(), "air3s");
  EXPECT_TRUE(myDroneIds().value().empty());

  // The next run: the stored preset is the chosen one.
  resetViewfinderSettingValuesForTesting();
  prefs.setString("vf_aerialDronePreset", "flip");
  prefs.setStringList("aerial_my_drones", {"flip", "air3s"});
  loadDroneChoice();
  EXPECT_EQ(selectedDronePresetId().value(), "flip");
  EXPECT_EQ(myDroneIds().value(), (std::vector<std::string>{"flip", "air3s"}));

  // Saved in this run: the choice follows the camera as saved, not the store
  // as first read.
  AerialCameraPrefs camera;
  camera.presetId = "mini4pro";
  // The store held "flip" when it was first read, so a load that kept that reading would bring
  // "flip" back.
  saveAerialCamera(camera);
  loadDroneChoice();
  EXPECT_EQ(selectedDronePresetId().value(), "mini4pro");
}

TEST_F(AerialSettingsStoreTest, AShortListPickMovesToTheFrontAndAnUnlistedOneChangesNothing) {
  saveMyDrones({"flip", "air3s", "mini4pro"});
  EXPECT_EQ(prefs.getStringList("aerial_my_drones"), (std::vector<std::string>{"flip", "air3s", "mini4pro"}));
  rememberDroneFirst("mini4pro");
  // The others keep their order behind the pick.
  const std::vector<std::string> moved{"mini4pro", "flip", "air3s"};
  EXPECT_EQ(myDroneIds().value(), moved);
  EXPECT_EQ(prefs.getStringList("aerial_my_drones"), moved);
  // With the key gone, any write by the next call would show up as a list that exists again.
  prefs.remove("aerial_my_drones");
  rememberDroneFirst("avata360");
  EXPECT_EQ(myDroneIds().value(), moved);
  EXPECT_FALSE(prefs.getStringList("aerial_my_drones")) << "nothing written for an id not on the list";
}

}  // namespace
}  // namespace orvane::viewfinder
