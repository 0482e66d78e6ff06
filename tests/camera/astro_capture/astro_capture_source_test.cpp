// The capture sources' identifiers stay usable as keys whatever the camera's
// name holds.
#include <gtest/gtest.h>

#include "camera/astro_capture/astro_capture_source.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

TEST(AstroCaptureSource, TheNativeIdentifierKeepsOnlySafeCharacters) {
  struct Case {
    const char* camera;
    const char* id;
  };
  for (const Case& c : {
           Case{"ZWO_ASI294MC-Pro.v2", "native-astro:ZWO_ASI294MC-Pro.v2"},
           Case{"ZWO ASI585MC (USB3)", "native-astro:ZWO_ASI585MC__USB3_"},
           Case{"QHY:5III/462", "native-astro:QHY_5III_462"},
           Case{"Kamera Ü", "native-astro:Kamera__"},  // one "_" per character, not per byte
           Case{"", "native-astro:"},
       }) {
    EXPECT_EQ(NativeAstroCaptureSource(c.camera).sourceId(), c.id) << c.camera;
  }
}

TEST(AstroCaptureSource, EachSourceNamesItsLink) {
  const NativeAstroCaptureSource usb("ZWO ASI294MC");
  const SharpCapCaptureSource sharpCap;
  const AstroCaptureSource* sources[] = {&usb, &sharpCap};
  EXPECT_EQ(sources[0]->linkLabel(), "USB");
  EXPECT_EQ(sources[1]->linkLabel(), "SharpCap");
  EXPECT_EQ(sources[1]->sourceId(), "sharpcap");
}

TEST(AstroCaptureSource, ASourceWithoutItsLinkRefusesAsNotAvailable) {
  NativeAstroCaptureSource usb("ZWO ASI294MC");
  EXPECT_FALSE(usb.connected());
  EXPECT_EQ(usb.displayName(), "ZWO ASI294MC");
  EXPECT_EQ(usb.batteryPercent(), std::nullopt);
  usb.wake();  // never fails
  try {
    orvane::testing::runTask(usb.startBurst());
    ADD_FAILURE() << "the burst started";
  } catch (const CaptureSourceError& error) {
    EXPECT_EQ(error.kind(), CaptureSourceErrorKind::notAvailable);
    EXPECT_EQ(std::string(error.what()), "USB capture: start burst is not available in this build");
  }
  EXPECT_EQ(activeCaptureSource().value(), nullptr) << "no source until a camera link sets one";
}

}  // namespace
}  // namespace orvane::camera
