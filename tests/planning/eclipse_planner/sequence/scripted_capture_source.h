#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "camera/astro_capture/astro_capture_source.h"
#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"

namespace orvane::planning::testing {

using namespace std::chrono_literals;
using common::ExposureSetting;

// A capture source that logs, on the manual clock, every call a run makes of
// it, and takes the times and faults the test scripts: writes and frames
// take clock time, fail by call number, the camera may drop, and its own
// bracket may be offered, declined or fail part-way.
class ScriptedCaptureSource final : public camera::UnlinkedCaptureSource {
 public:
  enum class ReadBack { echo, none, wrong };
  struct Write {
    std::int64_t atMs;
    ExposureSetting target;
    std::optional<ExposureSetting> previous;
  };
  struct Fire {
    std::int64_t atMs;
    ExposureSetting frame;
  };
  struct BracketCall {
    ExposureSetting centre;
    int count;
    double step;
  };
  // What the camera's bracket does: none declines; else it releases
  // `shutters` times and then answers `taken` frames, or throws when `fails`.
  struct BracketScript {
    int shutters = 0;
    int taken = 0;
    bool fails = false;
  };

  explicit ScriptedCaptureSource(orvane::testing::ManualCameraClock& clock) : clock_(clock) {}

  std::string linkLabel() const override { return "Scripted"; }
  std::string sourceId() const override { return "scripted"; }
  std::string displayName() const override { return "Scripted camera"; }
  bool connected() const override { return connectedNow; }

  void beginRun() override {
    ++beginRuns;
    if (failBeginRun) throw camera::CaptureSourceError(camera::CaptureSourceErrorKind::failed, "camera_busy");
  }
  QCoro::Task<> endRun() override {
    ++endRuns;
    if (failEndRun) throw camera::CaptureSourceError(camera::CaptureSourceErrorKind::failed, "release refused");
    co_return;
  }

  QCoro::Task<> applyExposure(ExposureSetting target, std::optional<ExposureSetting> current) override {
    const int call = static_cast<int>(writes.size());
    writes.push_back({nowMs(), target, current});
    if (writeTime.count() > 0) co_await clock_.wait(writeTime);
    if (!connectedNow)
      throw camera::CaptureSourceError(camera::CaptureSourceErrorKind::notConnected, "camera not connected");
    if (failWrites.contains(call))
      throw camera::CaptureSourceError(camera::CaptureSourceErrorKind::failed, "write refused");
    reported_ = target;
    if (readBack == ReadBack::wrong) reported_->iso *= 2;
  }
  std::optional<ExposureSetting> currentExposure() const override {
    return readBack == ReadBack::none ? std::nullopt : reported_;
  }

  QCoro::Task<> fire(ExposureSetting frame, std::function<void()> onShutter,
                     std::function<void()> onExposureEnd) override {
    const int call = static_cast<int>(fires.size());
    fires.push_back({nowMs(), frame});
    if (dropOnFire.contains(call)) connectedNow = false;
    if (!connectedNow)
      throw camera::CaptureSourceError(camera::CaptureSourceErrorKind::notConnected, "camera not connected");
    if (onShutter) onShutter();
    const auto exposure = std::chrono::milliseconds(static_cast<std::int64_t>(frame.shutterSeconds * 1000));
    if (exposure.count() > 0) co_await clock_.wait(exposure);
    if (onExposureEnd) onExposureEnd();
    if (transferTime.count() > 0) co_await clock_.wait(transferTime);
    if (failFires.contains(call)) throw camera::CaptureSourceError(camera::CaptureSourceErrorKind::failed, "card full");
  }

  QCoro::Task<std::optional<int>> fireBracket(ExposureSetting centre, int count, std::function<void()> onShutter,
                                              double stepEv) override {
    brackets.push_back({centre, count, stepEv});
    if (!bracket) co_return std::nullopt;
    for (int i = 0; i < bracket->shutters; ++i) onShutter();
    if (bracket->fails) throw camera::CaptureSourceError(camera::CaptureSourceErrorKind::failed, "drive mode lost");
    co_return bracket->taken;
  }

  bool canWriteDuringExposure() const override { return writesDuringExposure; }

  bool connectedNow = true;
  bool failBeginRun = false;
  bool failEndRun = false;
  bool writesDuringExposure = false;
  ReadBack readBack = ReadBack::echo;
  std::chrono::milliseconds writeTime{0};
  std::chrono::milliseconds transferTime{0};
  std::set<int> failWrites;  // by call number, from 0
  std::set<int> failFires;   // by call number, from 0
  std::set<int> dropOnFire;  // the camera is gone from this fire call on
  std::optional<BracketScript> bracket;

  int beginRuns = 0;
  int endRuns = 0;
  std::vector<Write> writes;
  std::vector<Fire> fires;
  std::vector<BracketCall> brackets;

 private:
  std::int64_t nowMs() const { return clock_.nowMicros() / 1000; }

  orvane::testing::ManualCameraClock& clock_;
  std::optional<ExposureSetting> reported_;
};

using orvane::testing::LogCapture;

// Whether `line` was logged as a whole line.
inline bool hasLine(const LogCapture& log, const std::string& line) {
  const std::vector<std::string> lines = log.lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline ExposureSetting frameAt(std::int64_t ms, double shutter, std::int64_t iso = 100, double fNumber = 8) {
  ExposureSetting frame;
  frame.time = base::DateTime::fromMillisecondsSinceEpoch(ms, true);
  frame.iso = iso;
  frame.fNumber = fNumber;
  frame.shutterSeconds = shutter;
  return frame;
}

// The manual clock, the source and a run over them, with the start as t0.
struct RunnerRig {
  orvane::testing::ManualCameraClock clock;
  std::shared_ptr<ScriptedCaptureSource> source = std::make_shared<ScriptedCaptureSource>(clock);
  std::int64_t t0 = clock.nowMicros() / 1000;

  ShootPlanRunner::Clock now() {
    return [this] { return base::DateTime::fromMicrosecondsSinceEpoch(clock.nowMicros(), true); };
  }
  std::int64_t nowMs() const { return clock.nowMicros() / 1000; }
  std::unique_ptr<ShootPlanRunner> runner(std::vector<ExposureSetting> items) {
    return std::make_unique<ShootPlanRunner>(source, now(), clock, std::move(items));
  }
  // Moves the clock in 10 ms steps until the run is over (at most `limit`).
  bool runOut(ShootPlanRunner& run, std::chrono::milliseconds limit = 600s) {
    for (auto moved = 0ms; !run.isDone() && moved < limit; moved += 10ms) clock.advance(10ms);
    return run.isDone();
  }
};

}  // namespace orvane::planning::testing
