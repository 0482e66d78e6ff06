/*
 * Takes one test photo with the camera's current exposure, fetches it back as a JPEG and meters
 * it. runAdaptiveJpegPretest owns the order: begin the run, shoot and meter, end the run, then
 * wait until the camera accepts commands again. Failures inside the run become a status in the
 * result instead of leaving the function, and a run that has begun is ended whatever happened in
 * between. The timers can be supplied by the caller; missing ones are filled in with event loop
 * timers.
 */
#include "planning/exposure/timelapse/adaptive_jpeg_pretest.h"

#include <QTimer>
#include <algorithm>
#include <exception>
#include <memory>
#include <span>

#include "common/format/value_formatters.h"
#include "common/photo/core/jpeg_frame_size.h"
#include "planning/exposure/exposure_frame_analysis.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

constexpr const char* kLogPrefix = "ridizu[adaptive]: ";

// A decimal that always shows a fraction part: 0 is "0.0", 0.25 "0.25".
std::string decimalText(double value) {
  std::string text = common::formatNumberCompact(value);
  // Text with a point or an exponent stays as it is, and so does text without a digit, such as
  // "inf" or "nan".
  if (text.find_first_of(".eE") == std::string::npos && text.find_first_of("0123456789") != std::string::npos) {
    text += ".0";
  }
  return text;
}

std::string errorText(const std::exception_ptr& error) {
  try {
    // An exception_ptr gives no direct access to its exception, so it is thrown again to sort it
    // by type.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// Fills in only the members that are empty, so a caller can replace one timer and keep the default
// for the other.
PretestTimers withLoopTimers(PretestTimers timers) {
  if (!timers.wait) timers.wait = [](std::chrono::milliseconds duration) { return platform::delay(duration); };
  if (!timers.startGuard) {
    timers.startGuard = [](std::chrono::milliseconds after, std::function<void()> fire) {
      // Owned by the returned cancel function alone: the timer lives as long as that function is
      // kept, and dropping it ends the guard as well.
      auto timer = std::make_shared<QTimer>();
      timer->setSingleShot(true);
      QObject::connect(timer.get(), &QTimer::timeout, [fire = std::move(fire)] { fire(); });
      timer->start(after);
      return std::function<void()>([timer] { timer->stop(); });
    };
  }
  return timers;
}

JpegPretestResult withStatus(AdaptiveTimelapseJpegPretestStatus status) { return JpegPretestResult{.status = status}; }

// Steps 3 to 8: the shot, the fetch and the metering of a begun run.
QCoro::Task<JpegPretestResult> shootAndMeter(const PretestCamera& camera, const PretestShootRun& run,
                                             const AdaptiveJpegPretest& request, const PretestTimers& timers) {
  using S = AdaptiveTimelapseJpegPretestStatus;
  // Asked before the shot, so a camera that cannot return the frame takes no picture.
  if (!(co_await camera.canReturnCapturedFrame())) co_return withStatus(S::unavailable);
  const std::optional<CameraExposure> exposure = run.readCurrentExposure();
  if (!exposure) co_return withStatus(S::captureFailed);
  co_await run.shootAtExposure(*exposure);

  // The guard gives up a transfer that hangs; it ends with the fetch either way.
  const std::function<void()> cancelGuard = timers.startGuard(kPretestFetchGuard, camera.abortFrameTransfer);
  std::optional<QByteArray> jpeg;
  try {
    jpeg = co_await camera.fetchLastCapturedFrame();
  } catch (...) {
    // Stopped before the exception travels on, or the guard could later abort a transfer that is
    // not this one.
    cancelGuard();
    throw;
  }
  cancelGuard();
  if (!jpeg) co_return withStatus(S::noUniqueMatch);

  // No subject regions are passed, as only the metering of the whole frame is used below.
  const ExposureFrameReading reading = analyseExposureFrame(*jpeg, {});
  const auto size = common::jpegFrameSize(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(jpeg->constData()), jpeg->size()));
  // The size read from the JPEG serves only as a second check; the width and height reported come
  // from the analysis.
  if (!reading.analysis || !size) {
    // The text can be empty when the analysis succeeded and only the size could not be read.
    if (!reading.error.empty()) platform::logLine(std::string(kLogPrefix) + "JPEG pretest: " + reading.error);
    co_return withStatus(S::decodeFailed);
  }
  const RegionMetering& frame = reading.analysis->frame;
  JpegPretestMeasurement measurement{.width = reading.analysis->width,
                                     .height = reading.analysis->height,
                                     .highlightsClipped = frame.highlightsClipped,
                                     .p99Red = frame.percentileRed,
                                     .p99Green = frame.percentileGreen,
                                     .p99Blue = frame.percentileBlue,
                                     .clippedPixels = frame.clippedPixelCount,
                                     .pixels = frame.pixelCount};
  platform::logLine(adaptivePretestLogLine(measurement, request));
  co_return JpegPretestResult{.status = S::success, .jpeg = jpeg->toStdString(), .measurement = measurement};
}

// Step 11: up to 12 rounds until the camera accepts commands again, while it
// is still the current camera.
QCoro::Task<> waitUntilReady(const PretestCamera& camera, const PretestTimers& timers) {
  for (int round = 0; round < kPretestReadinessRounds; ++round) {
    // Checked again in each round, since the camera can be replaced during a refresh or a wait.
    if (!camera.isCurrentCamera()) co_return;
    bool refreshed = true;
    try {
      co_await camera.refreshStatus();
    } catch (...) {
      // A failed refresh only costs a round: the readiness question is skipped and the wait
      // follows.
      refreshed = false;
    }
    if (refreshed) {
      bool ready = false;
      try {
        ready = camera.acceptingCommands();
      } catch (...) {
        ready = false;  // an answer that fails counts as not ready
      }
      if (ready) co_return;
    }
    // Also runs after the last round, so giving up includes a final wait.
    co_await timers.wait(kPretestReadinessStep);
  }
}

}  // namespace

std::string adaptivePretestLogLine(const JpegPretestMeasurement& measurement, const AdaptiveJpegPretest& request) {
  std::string priorities;
  for (const common::TimelapseExposurePriority priority : request.priorities) {
    if (!priorities.empty()) priorities += ",";
    priorities += common::timelapseExposurePriorityName(priority);
  }
  // The log shows a single value for the three channels, the highest: 180, 240 and 200 give p=240.
  const int brightest = std::max({measurement.p99Red, measurement.p99Green, measurement.p99Blue});
  // A share, not a percentage: 6000 clipped of 24000 pixels is 0.25. Without pixels it is 0, which
  // avoids a division by zero.
  const double clipped =
      measurement.pixels > 0 ? static_cast<double>(measurement.clippedPixels) / static_cast<double>(measurement.pixels)
                             : 0.0;
  return std::string(kLogPrefix) + "JPEG pretest " + std::to_string(measurement.width) + "x" +
         std::to_string(measurement.height) + "; priorities=" + priorities +
         " sunTolerance=" + decimalText(request.sunTolerance) + " EV; p=" + std::to_string(brightest) +
         " clipped=" + decimalText(clipped);
}

// Takes its arguments by value, because a coroutine can outlive the caller's objects while it is
// suspended; the copies live in its own frame.
QCoro::Task<JpegPretestResult> runAdaptiveJpegPretest(PretestCamera camera, AdaptiveJpegPretest request,
                                                      PretestTimers timers) {
  using S = AdaptiveTimelapseJpegPretestStatus;
  timers = withLoopTimers(std::move(timers));
  // This is also the answer when the camera is no longer the current one and no run is started.
  JpegPretestResult result = withStatus(S::captureFailed);
  if (camera.isCurrentCamera()) {
    const PretestShootRun run = camera.newShootRun();
    bool begun = false;
    // co_await is not allowed in a catch handler, so the exception is kept and the clean-up is
    // awaited after the handler has ended.
    std::exception_ptr failure;
    try {
      co_await run.beginShootRun();
      // Reached only if the run really began; otherwise there is nothing to end below.
      begun = true;
      // shootAndMeter holds references to these objects, so it has to be awaited here, while they
      // exist.
      result = co_await shootAndMeter(camera, run, request, timers);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      platform::logLine(std::string(kLogPrefix) + "JPEG pretest failed — " + errorText(failure));
      result = withStatus(S::captureFailed);
    }
    if (begun) {
      try {
        co_await run.endShootRun();
      } catch (...) {
        // A failed clean-up is logged only and leaves the result of the metering as it was.
        platform::logLine(std::string(kLogPrefix) + "JPEG pretest cleanup failed — " +
                          errorText(std::current_exception()));
      }
    }
  }
  // Runs after a failure too, and returns at its first check if the camera is no longer the
  // current one.
  co_await waitUntilReady(camera, timers);
  co_return result;
}

}  // namespace orvane::planning
