/*
 * Checks which text becomes the display name of a camera link when better candidates are missing.
 */
#include "camera/connections/camera_link_naming.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

TEST(CameraLinkNames, BluetoothLinksFallBackToTheDeviceThenTheBrand) {
  using B = BluetoothCameraBrand;
  struct Case {
    B brand;
    std::optional<CameraLinkDevice> device;
    const char* name;
  };
  // An empty string counts as missing at each step: with no device name the second field, AA:BB,
  // is shown, and with both empty the brand's text is used, just as when there is no device.
  const Case cases[] = {
      {B::canon, CameraLinkDevice{"EOS R5", "AA:BB"}, "EOS R5"},
      {B::canon, CameraLinkDevice{"", "AA:BB"}, "AA:BB"},
      {B::canon, CameraLinkDevice{"", ""}, "Canon BLE camera"},
      {B::canon, std::nullopt, "Canon BLE camera"},
      {B::fujifilm, std::nullopt, "Fujifilm BLE camera"},
      {B::nikon, CameraLinkDevice{}, "Nikon BLE camera"},
      {B::other, std::nullopt, "BLE camera"},
  };
  for (const Case& c : cases) EXPECT_EQ(BluetoothLinkNaming(c.brand, c.device).displayName(), c.name);
}

TEST(CameraLinkNames, StoredNameLinksPreferTheirOwnName) {
  EXPECT_EQ(StoredLinkNaming("Studio A7", CameraLinkDevice{"", "192.168.1.5"}).displayName(), "Studio A7");
  // The device's own name is passed over even when the stored name is empty; the second field is
  // taken, and a question mark stands in when there is no device.
  EXPECT_EQ(StoredLinkNaming("", CameraLinkDevice{"ignored", "192.168.1.5"}).displayName(), "192.168.1.5");
  EXPECT_EQ(StoredLinkNaming("", std::nullopt).displayName(), "?");
}

}  // namespace
}  // namespace orvane::camera
