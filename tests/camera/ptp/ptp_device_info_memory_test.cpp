/*
 * Checks a store that keeps a PTP device info for the driver it was read through, next to a single
 * slot for the info stored last. Storing through a driver fills both; destroying the driver must
 * clear its own entry while the slot stays. The tests use a stub driver, since the object's
 * identity is what matters, and no camera is contacted.
 */
#include "camera/ptp/ptp_device_info_memory.h"

#include <gtest/gtest.h>

#include <memory>

#include "camera/camera_driver.h"

namespace orvane::camera {
namespace {

// The least driver: it only exists, so the memory can be keyed by it.
class BareDriver : public CameraDriver {
 public:
  CameraBrand brand() const override { return CameraBrand::nikon; }
  std::string cameraName() const override { return "bare"; }
  QCoro::Task<> connect() override { co_return; }
  QCoro::Task<> close() override { co_return; }
  bool connected() const override { return false; }
  QCoro::Task<CameraStatus> readStatus() override { co_return latestStatus(); }
};

// The manufacturer is fixed, so two results differ by model and serial alone.
PtpDeviceInfo infoOf(const std::string& model, const std::string& serial) {
  PtpDeviceInfo info;
  info.manufacturer = "Nikon Corporation";
  info.model = model;
  info.serialNumber = serial;
  return info;
}

TEST(PtpDeviceInfoMemory, EachDriverFindsOnlyWhatItReadItself) {
  auto first = std::make_unique<BareDriver>();
  auto second = std::make_unique<BareDriver>();
  rememberDeviceInfo(*first, infoOf("Z 8", "3001"));
  EXPECT_EQ(rememberedDeviceInfo(*first), infoOf("Z 8", "3001"));
  EXPECT_FALSE(rememberedDeviceInfo(*second)) << "another driver's dataset is not this one's";
  EXPECT_EQ(lastDeviceInfo(), infoOf("Z 8", "3001"));

  rememberDeviceInfo(*second, infoOf("Z 6III", "4002"));
  EXPECT_EQ(lastDeviceInfo(), infoOf("Z 6III", "4002")) << "the last one seen is replaced by every read";
  EXPECT_EQ(rememberedDeviceInfo(*first), infoOf("Z 8", "3001"));

  rememberDeviceInfo(*first, infoOf("Z 8", "3001-b"));
  EXPECT_EQ(rememberedDeviceInfo(*first)->serialNumber, "3001-b") << "a new read replaces the driver's entry";
}

TEST(PtpDeviceInfoMemory, TheEntryGoesWithItsDriver) {
  auto gone = std::make_unique<BareDriver>();
  rememberDeviceInfo(*gone, infoOf("Z 8", "3001"));
  // Destroyed before the loop so that its memory is free for reuse. An entry that outlived it
  // under that address would turn up for a driver that has read nothing.
  gone.reset();
  // A new driver for the same camera, possibly at the same address.
  for (int i = 0; i < 8; ++i) {
    // Freed at the end of each round, which gives the allocator repeated chances to hand out the
    // old address.
    auto fresh = std::make_unique<BareDriver>();
    EXPECT_FALSE(rememberedDeviceInfo(*fresh)) << "a new driver starts without an entry";
  }
  EXPECT_EQ(lastDeviceInfo(), infoOf("Z 8", "3001")) << "the last one seen outlives its driver";
}

}  // namespace
}  // namespace orvane::camera
