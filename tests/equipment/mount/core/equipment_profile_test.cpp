/*
 * Pins the exact JSON text of an equipment profile and the lookup of a device by its role. The
 * slot names serve as keys in that JSON, so their spelling and order are checked as well.
 */
#include "equipment/mount/core/equipment_profile.h"

#include <gtest/gtest.h>

namespace orvane::equipment {
namespace {

TEST(EquipmentProfile, EmptyDefaultProfileAsJson) {
  const auto json = equipmentProfileToJson(EquipmentProfile{});
  // Comparing the dumped text also fixes the order of the keys, and shows that empty trains and
  // devices are written as [] and {} and not left out.
  EXPECT_EQ(json.dump(), R"({"id":"default","name":"","opticalTrains":[],"devices":{}})");
  EXPECT_TRUE(json["opticalTrains"].is_array());
  EXPECT_TRUE(json["devices"].is_object());
}

TEST(EquipmentProfile, DevicesByRoleNameAndTrainsInOrder) {
  EquipmentProfile profile;
  profile.id = "rig-1";
  profile.name = "Field rig";
  // The filter wheel is given first on purpose: the JSON below lists the camera before it, so
  // devices follow the order of the slots and not that of insertion.
  profile.devices = {{RigSlot::filterWheel, "efw:1"}, {RigSlot::camera, "cam:7"}};
  profile.opticalTrains = {OpticalTrain{.id = "t1", .name = "Guide", .devices = {{RigSlot::guider, "g:2"}},
                                        .accessories = {{"reducer", "0.8x"}}}};
  EXPECT_EQ(equipmentProfileToJson(profile).dump(),
            R"({"id":"rig-1","name":"Field rig","opticalTrains":[{"id":"t1","name":"Guide","devices":{"guider":"g:2"},)"
            R"("accessories":{"reducer":"0.8x"}}],"devices":{"camera":"cam:7","filterWheel":"efw:1"}})");
  EXPECT_EQ(profileDeviceForRole(profile, RigSlot::camera), "cam:7");
  EXPECT_FALSE(profileDeviceForRole(profile, RigSlot::mount));
  EXPECT_FALSE(profileDeviceForRole(profile, RigSlot::guider)) << "a train's device is not the profile's";
}

TEST(EquipmentProfile, SlotNamesInStoredOrder) {
  // A name's index is its slot's number, from camera at 0 to weather at 10. A slot inserted in the
  // middle shifts all later ones and needs its name at the same place here.
  const char* names[] = {"camera",  "mount",  "focuser", "filterWheel", "light", "slider",
                         "rotator", "guider", "dewHeater", "power",     "weather"};
  for (int i = 0; i <= static_cast<int>(RigSlot::weather); ++i) {
    EXPECT_EQ(rigSlotName(static_cast<RigSlot>(i)), names[i]);
  }
}

}  // namespace
}  // namespace orvane::equipment
