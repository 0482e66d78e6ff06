#include "planning/eclipse_planner/exposure_ramp_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/microtask_queue.h"
#include "support/log_capture.h"

namespace orvane::planning {
namespace {

TEST(ExposureRampControllerTest, AutoExposureStateTellsOnlyOfChanges) {
  ExposureRampController ramp;
  int heard = 0;
  const platform::ListenerHandle listener = ramp.addListener([&] { ++heard; });
  EXPECT_FALSE(ramp.on());
  EXPECT_EQ(ramp.correctionEv(), 0);
  EXPECT_EQ(ramp.measuredPhotoReturnMs(), std::nullopt);
  ramp.setOn(true);
  ramp.setOn(true);
  ramp.setCorrectionEv(0.7);
  ramp.setCorrectionEv(0.7);
  ramp.setMeasuredPhotoReturnMs(2400);
  ramp.setMeasuredPhotoReturnMs(2400);
  ramp.setAtExposureLimit(true);
  ramp.setAtExposureLimit(true);
  EXPECT_EQ(heard, 4);
  EXPECT_TRUE(ramp.atExposureLimit());
  EXPECT_TRUE(ramp.on());
  EXPECT_EQ(ramp.correctionEv(), 0.7);
  EXPECT_EQ(ramp.measuredPhotoReturnMs(), 2400);

  disposeExposureRamp(ramp);
  EXPECT_FALSE(ramp.on());
  ramp.setOn(true);
  ramp.setCorrectionEv(2);
  EXPECT_FALSE(ramp.on());
  EXPECT_EQ(ramp.correctionEv(), 0.7);
}

TEST(ExposureRampControllerTest, DisposingDropsWorkInFlightAndCancelsTheCameraFeedback) {
  ExposureRampController ramp;
  int heard = 0;
  int cancels = 0;
  const platform::ListenerHandle listener = ramp.addListener([&] { ++heard; });
  ramp.cancelCameraFeedback = [&]() -> QCoro::Task<> {
    ++cancels;
    co_return;
  };
  ramp.setPendingExposure(CameraExposure{.iso = 400});
  EXPECT_EQ(heard, 1);
  const int started = ramp.generation();

  disposeExposureRamp(ramp);
  EXPECT_TRUE(ramp.disposed());
  EXPECT_EQ(ramp.generation(), started + 1);
  EXPECT_FALSE(ramp.isCurrentGeneration(started));
  EXPECT_EQ(ramp.pendingExposure(), std::nullopt);
  EXPECT_EQ(cancels, 1);

  // After disposal nobody is told anything.
  ramp.setPendingExposure(CameraExposure{.iso = 800});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(ramp.pendingExposure(), std::nullopt);

  disposeExposureRamp(ramp);
  EXPECT_EQ(ramp.generation(), started + 2);
}

TEST(ExposureRampControllerTest, AFailedCancelIsOnlyLogged) {
  ExposureRampController ramp;
  ramp.cancelCameraFeedback = []() -> QCoro::Task<> {
    throw std::runtime_error("camera gone");
    co_return;
  };
  orvane::testing::LogCapture log;
  disposeExposureRamp(ramp);
  platform::drainMicrotasks();
  EXPECT_TRUE(log.contains("cancelling the camera's exposure feedback failed: camera gone"));

  ExposureRampController withoutFeedback;
  disposeExposureRamp(withoutFeedback);
  EXPECT_TRUE(withoutFeedback.disposed());
}

}  // namespace
}  // namespace orvane::planning
