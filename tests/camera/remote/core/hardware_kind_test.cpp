#include "camera/remote/core/hardware_kind.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

using K = HardwareKind;

TEST(HardwareKindTest, TheStaffCheckDecidesTheVirtualRigAndTheFilterWheel) {
  const struct {
    std::optional<bool> staffTools;
    std::vector<K> kinds;
  } cases[] = {
      {true, {K::virtualRig, K::sharpCap, K::astroCamera, K::directMount, K::focuser, K::filterWheel}},
      {false, {K::sharpCap, K::astroCamera, K::directMount, K::focuser}},
      // Without a check the virtual rig shows, the filter wheel does not.
      {std::nullopt, {K::virtualRig, K::sharpCap, K::astroCamera, K::directMount, K::focuser}},
  };
  for (const auto& c : cases) EXPECT_EQ(offeredHardwareKinds(c.staffTools), c.kinds);
}

TEST(HardwareKindTest, NamesReadBackAndUnknownTextsGiveNothing) {
  for (K kind : offeredHardwareKinds(true)) EXPECT_EQ(parseHardwareKind(hardwareKindName(kind)), kind);
  EXPECT_EQ(hardwareKindName(K::virtualRig), "virtual");
  EXPECT_EQ(parseHardwareKind("mount"), std::nullopt);
  EXPECT_EQ(parseHardwareKind(""), std::nullopt);
}

}  // namespace
}  // namespace orvane::camera
