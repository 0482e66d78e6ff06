#pragma once

#include <QByteArray>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/settings/exposure_settings.h"
#include "planning/exposure/core/camera_exposure.h"
#include "planning/exposure/timelapse/jpeg_pretest_result.h"

namespace orvane::planning {

// What a pretest is asked to check.
struct AdaptiveJpegPretest {
  std::set<common::TimelapseExposurePriority> priorities;
  double sunTolerance = 0;  // EV
};

// One shoot run on the connection's current camera, as the camera remote's
// shoot controller gives it. beginShootRun fails while another run is active
// or without a camera; endShootRun waits for pending transfers, restores the
// camera and releases it.
struct PretestShootRun {
  std::function<QCoro::Task<>()> beginShootRun;
  std::function<QCoro::Task<>()> endShootRun;
  // The camera's current ISO, aperture and shutter; none when one is unknown.
  std::function<std::optional<CameraExposure>()> readCurrentExposure;
  std::function<QCoro::Task<>(CameraExposure)> shootAtExposure;
};

// The camera a pretest is taken with, through the camera connection's
// services. Every member is needed.
struct PretestCamera {
  // Whether this camera is still the connection's current camera.
  std::function<bool()> isCurrentCamera;
  // A fresh shoot controller for one pretest.
  std::function<PretestShootRun()> newShootRun;
  std::function<QCoro::Task<bool>()> canReturnCapturedFrame;
  // The last captured frame's JPEG, none when no frame comes back.
  std::function<QCoro::Task<std::optional<QByteArray>>()> fetchLastCapturedFrame;
  std::function<void()> abortFrameTransfer;
  // Refreshes the camera status; fails when the camera does not answer.
  std::function<QCoro::Task<>()> refreshStatus;
  std::function<bool()> acceptingCommands;
};

// The clocks of a pretest: a wait, and a one-shot guard that calls back
// after a time unless the returned cancel runs first. Loop timers unless set.
struct PretestTimers {
  std::function<QCoro::Task<>(std::chrono::milliseconds)> wait;
  std::function<std::function<void()>(std::chrono::milliseconds, std::function<void()>)> startGuard;
};

inline constexpr std::chrono::milliseconds kPretestFetchGuard{20'000};
inline constexpr std::chrono::milliseconds kPretestReadinessStep{300};
inline constexpr int kPretestReadinessRounds = 12;

// Takes one frame at the camera's current exposure, fetches its JPEG and
// meters it. Always completes with a result: every failure is a status, its
// reason goes to the log. The run is ended on every path once begun, and the
// camera is given up to 12 status rounds to accept commands again.
QCoro::Task<JpegPretestResult> runAdaptiveJpegPretest(PretestCamera camera, AdaptiveJpegPretest request,
                                                      PretestTimers timers = {});

// "ridizu[adaptive]: JPEG pretest 6000x4000; priorities=skyAndClouds,moon
// sunTolerance=0.0 EV; p=243 clipped=0.0012"
std::string adaptivePretestLogLine(const JpegPretestMeasurement& measurement, const AdaptiveJpegPretest& request);

}  // namespace orvane::planning
