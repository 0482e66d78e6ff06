/*
 * Tests the controller that holds the state of the exposure ramp and tells its listeners about
 * changes. Work in flight is tied to a generation number: switching, setting a region, cancelling
 * and disposing each raise it, so a result from an earlier generation can be recognised and
 * dropped. Switching and disposing also drop the pending exposure and call cancelCameraFeedback, a
 * coroutine supplied from outside. After disposal the setters tried here have no effect.
 */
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
  // Four setters were called twice each with the same value; only the first call of each pair is
  // told.
  EXPECT_EQ(heard, 4);
  EXPECT_TRUE(ramp.atExposureLimit());
  EXPECT_TRUE(ramp.on());
  EXPECT_EQ(ramp.correctionEv(), 0.7);
  EXPECT_EQ(ramp.measuredPhotoReturnMs(), 2400);

  // Disposal turns the automatic exposure off but leaves the last correction, so 0.7 is still
  // there after the ignored call with 2.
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
  // Kept the way running work would keep it, to ask later whether its result is still wanted.
  const int started = ramp.generation();

  disposeExposureRamp(ramp);
  EXPECT_TRUE(ramp.disposed());
  EXPECT_EQ(ramp.generation(), started + 1);
  EXPECT_FALSE(ramp.isCurrentGeneration(started));
  EXPECT_EQ(ramp.pendingExposure(), std::nullopt);
  // No microtasks were drained, so the cancel has already run by the time disposal returns.
  EXPECT_EQ(cancels, 1);

  // After disposal nobody is told anything.
  ramp.setPendingExposure(CameraExposure{.iso = 800});
  // Still 1, so neither the disposal itself nor the setter after it told the listener.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(ramp.pendingExposure(), std::nullopt);

  // A second disposal is allowed and raises the generation once more.
  disposeExposureRamp(ramp);
  EXPECT_EQ(ramp.generation(), started + 2);
}

TEST(ExposureRampControllerTest, AFailedCancelIsOnlyLogged) {
  ExposureRampController ramp;
  ramp.cancelCameraFeedback = []() -> QCoro::Task<> {
    throw std::runtime_error("camera gone");
    // Never reached, but it makes the lambda a coroutine: the exception is then kept in the task
    // and appears when the task is awaited, not at the call.
    co_return;
  };
  orvane::testing::LogCapture log;
  disposeExposureRamp(ramp);
  // Needed before looking at the log, since the failure may be handled in a queued microtask.
  platform::drainMicrotasks();
  EXPECT_TRUE(log.contains("cancelling the camera's exposure feedback failed: camera gone"));

  // The callback is optional, and disposal must not call an empty one.
  ExposureRampController withoutFeedback;
  disposeExposureRamp(withoutFeedback);
  EXPECT_TRUE(withoutFeedback.disposed());
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

TEST(ExposureRampControllerTest, EnablingStartsANewGenerationAndCancelsTheCameraFeedback) {
  ExposureRampController ramp;
  int cancels = 0;
  ramp.cancelCameraFeedback = [&]() -> QCoro::Task<> {
    ++cancels;
    co_return;
  };
  int heard = 0;
  const platform::ListenerHandle listener = ramp.addListener([&] { ++heard; });
  // A pending exposure is set first, so that enabling has something to drop.
  ramp.setPendingExposure(CameraExposure{});
  const int started = ramp.generation();
  ramp.setEnabled(true);
  platform::drainMicrotasks();
  EXPECT_TRUE(ramp.enabled());
  EXPECT_EQ(ramp.status(), ScheduleAutoExposureStatus::planned);
  EXPECT_EQ(ramp.generation(), started + 1);
  EXPECT_EQ(ramp.pendingExposure(), std::nullopt);
  EXPECT_EQ(cancels, 1);
  ramp.setEnabled(true);  // unchanged: nothing
  EXPECT_EQ(ramp.generation(), started + 1);
  ramp.setEnabled(false);
  platform::drainMicrotasks();
  EXPECT_EQ(ramp.status(), ScheduleAutoExposureStatus::disabled);
  EXPECT_EQ(ramp.generation(), started + 2);
  EXPECT_EQ(cancels, 2);
  // Dropping the pending exposure while enabling is not told separately, and the repeated call
  // with true tells nothing.
  EXPECT_EQ(heard, 3);  // the pending exposure and the two switches
}

TEST(ExposureRampControllerTest, RegionsAndCancelRestartTheFeedback) {
  ExposureRampController ramp;
  ramp.setSubjectRegion(ProtectedSubject::moon, {0.1, 0.2, 0.3, 0.4});
  EXPECT_EQ(ramp.status(), ScheduleAutoExposureStatus::disabled);
  // A region starts a new generation even while the ramp is disabled, but the status stays
  // disabled.
  EXPECT_EQ(ramp.generation(), 1);
  ramp.setEnabled(true);
  ramp.setPendingExposure(CameraExposure{});
  ramp.setSubjectRegion(ProtectedSubject::moon, {0.5, 0.5, 0.7, 0.8});
  EXPECT_EQ(ramp.status(), ScheduleAutoExposureStatus::planned);
  EXPECT_EQ(ramp.pendingExposure(), std::nullopt);
  EXPECT_EQ(ramp.userRegions().at(ProtectedSubject::moon).left, 0.5);
  EXPECT_TRUE(ramp.regionTimes().empty());
  ramp.cancelRampFeedback();
  EXPECT_EQ(ramp.status(), ScheduleAutoExposureStatus::cancelled);
  // The count comes from the first region, enabling, the second region and the cancel; setting the
  // pending exposure doesn't raise it.
  EXPECT_EQ(ramp.generation(), 4);
  ramp.setEnabled(false);
  // Cancelling a disabled ramp must not turn its status into cancelled.
  ramp.cancelRampFeedback();
  EXPECT_EQ(ramp.status(), ScheduleAutoExposureStatus::disabled);
}

TEST(ExposureRampControllerTest, CompensationIsClampedAndIgnoresNonFiniteValues) {
  ExposureRampController ramp;
  ramp.setCompensation(5);
  EXPECT_EQ(ramp.compensationEv(), 3);
  ramp.setCompensation(-7);
  EXPECT_EQ(ramp.compensationEv(), -3);
  // The value is at the lower limit here, so an infinity clamped to 3 instead of being ignored
  // would be noticed.
  ramp.setCompensation(std::nan(""));
  ramp.setCompensation(INFINITY);
  EXPECT_EQ(ramp.compensationEv(), -3);
  // A value within the limits is kept as it is, not rounded to a camera step.
  ramp.setCompensation(1.0 / 3);
  EXPECT_DOUBLE_EQ(ramp.compensationEv(), 1.0 / 3);
}

}  // namespace
}  // namespace orvane::planning
