/*
 * Checks that the profile list, read before the test changes anything, holds one entry: id
 * "default", with no name, optical trains or devices.
 */
#include "equipment/mount/equipment_profiles.h"

#include <gtest/gtest.h>

namespace orvane::equipment {
namespace {

TEST(SavedEquipmentProfiles, StartWithOneEmptyDefaultProfile) {
  const auto& profiles = savedEquipmentProfiles().value();
  ASSERT_EQ(profiles.size(), 1u);
  EXPECT_EQ(profiles[0].id, "default");
  EXPECT_TRUE(profiles[0].name.empty());
  EXPECT_TRUE(profiles[0].opticalTrains.empty());
  EXPECT_TRUE(profiles[0].devices.empty());
}

}  // namespace
}  // namespace orvane::equipment
