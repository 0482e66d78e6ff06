// How close to its planned instant each frame of an interval run starts: 100
// frames with a 1 s gap on the simulated Canon, in its own process over
// loopback PTP/IP, on the real loop clock. A frame's planned start is the
// run's own next fire time; its actual start is when the run goes firing.
// Goal: mean start error under 20 ms, no drift over the run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/scratch_application.h"
#include "camera/capture/capture_run_controller.h"
#include "camera/capture/manual_interval.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/canon_camera_driver.h"
#include "common/state/hardware_lease_registry.h"
#include "platform/core/log.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/task_runner.h"

namespace {

using namespace orvane;
using orvane::testing::runTask;

constexpr std::int64_t kFrames = 100;

// Least-squares slope of the errors against the frame number, ms per frame.
double slopePerFrame(const std::vector<double>& errors) {
  const double n = static_cast<double>(errors.size());
  const double meanX = (n - 1) / 2;
  const double meanY = std::accumulate(errors.begin(), errors.end(), 0.0) / n;
  double num = 0, den = 0;
  for (std::size_t i = 0; i < errors.size(); ++i) {
    num += (static_cast<double>(i) - meanX) * (errors[i] - meanY);
    den += (static_cast<double>(i) - meanX) * (static_cast<double>(i) - meanX);
  }
  return den > 0 ? num / den : 0;
}

void BM_IntervalRunStartError(benchmark::State& state) {
  orvane::bench::ensureScratchApplication("camera_interval_bench");
  // The run's and the transport's console lines are not what is measured.
  platform::setLogSink([](std::string_view) {});
  orvane::testing::devices::PtpCameraSimProcess sim;
  if (!sim.start("canon")) throw std::runtime_error(sim.startError());
  common::HardwareLeaseRegistry hardware;
  camera::CameraConnectionManager manager{camera::CameraConnectionServices{nullptr, &hardware}};
  runTask(manager.connectWithDriver(
      [&sim] {
        return std::make_shared<camera::CanonCameraDriver>(
            camera::CanonCameraDriver::wifiTransportOpener("127.0.0.1", sim.port()));
      },
      camera::CameraLink::wifi));
  if (manager.linkState() != camera::CameraLinkState::connected) throw std::runtime_error("the camera did not connect");

  std::vector<double> errors;
  for (auto _ : state) {
    errors.clear();
    const auto controller = camera::createCaptureRunController(manager);
    std::optional<base::DateTime> planned;
    camera::IntervalShootPhase seen = controller->phase;
    const auto listening = controller->addListener([&] {
      const camera::CaptureRunController& c = *controller;
      if (c.phase == camera::IntervalShootPhase::firing && seen != camera::IntervalShootPhase::firing && planned) {
        errors.push_back(static_cast<double>(c.clock.nowMicros() - planned->millisecondsSinceEpoch() * 1000) / 1000.0);
        planned.reset();
      }
      if (c.nextFireTime) planned = c.nextFireTime;
      seen = c.phase;
    });
    camera::CaptureSchedule schedule;
    schedule.gapSeconds = 1.0;
    schedule.frameCount = kFrames;
    camera::startManualInterval(manager, controller, schedule);
    // 100 frames and gaps take under two minutes; four is a stuck run.
    QDeadlineTimer limit(std::chrono::minutes(4));
    while (controller->phase != camera::IntervalShootPhase::finished &&
           controller->phase != camera::IntervalShootPhase::idle && !limit.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    const camera::IntervalShootPhase ended = controller->phase;
    const std::int64_t done = controller->framesDone;
    camera::disposeCaptureRunController(*controller);
    if (ended != camera::IntervalShootPhase::finished || done != kFrames) {
      state.SkipWithError(("the run ended with " + std::to_string(done) + " frames").c_str());
      break;
    }
  }
  runTask(manager.disconnectAllCameras());
  platform::setLogSink({});
  if (errors.size() != static_cast<std::size_t>(kFrames)) {
    if (!state.error_occurred()) state.SkipWithError("not every frame's start was seen");
    return;
  }
  state.counters["frames"] = static_cast<double>(errors.size());
  state.counters["mean_start_error_ms"] = std::accumulate(errors.begin(), errors.end(), 0.0) / errors.size();
  state.counters["max_start_error_ms"] = *std::max_element(errors.begin(), errors.end());
  state.counters["drift_ms"] = errors.back() - errors.front();
  state.counters["drift_ms_per_frame"] = slopePerFrame(errors);
}
BENCHMARK(BM_IntervalRunStartError)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
