#include "camera/astro_capture/core/connected_camera_entry.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

TEST(ConnectedCameraEntry, EqualityAndHashUseAllFiveFields) {
  const ConnectedCameraEntry base{"sharpcap", "ZWO ASI294MC", "sharpcap", "SharpCap", true};
  EXPECT_EQ(std::hash<ConnectedCameraEntry>{}(base), std::hash<ConnectedCameraEntry>{}(ConnectedCameraEntry(base)));
  ConnectedCameraEntry other = base;
  other.active = false;
  EXPECT_NE(base, other);
  EXPECT_NE(std::hash<ConnectedCameraEntry>{}(base), std::hash<ConnectedCameraEntry>{}(other));
  other = base;
  other.transportLabel = "USB";
  EXPECT_NE(base, other);
}

TEST(ConnectedCameraEntry, KeyKeepsLettersDigitsAndThreeMarks) {
  EXPECT_EQ(connectedCameraKey("Canon EOS R5 (USB)"), "Canon_EOS_R5__USB_");
  EXPECT_EQ(connectedCameraKey("a.b-c_d9"), "a.b-c_d9");
  EXPECT_EQ(connectedCameraKey("Kamera ü"), "Kamera__") << "one mark per character, not per byte";
}

TEST(ConnectedCameraEntry, PublishedListIsReplacedOnlyWhenItDiffers) {
  std::vector<ConnectedCameraEntry> published{{"native-astro", "ASI", "native-astro", "USB", false}};
  EXPECT_FALSE(replaceConnectedCameras(published, published));
  auto rebuilt = published;
  rebuilt[0].active = true;
  EXPECT_TRUE(replaceConnectedCameras(published, rebuilt));
  EXPECT_TRUE(published[0].active);
  EXPECT_TRUE(replaceConnectedCameras(published, {}));
  EXPECT_TRUE(published.empty());
}

}  // namespace
}  // namespace orvane::camera
