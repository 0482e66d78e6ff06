// How close to its planned instant each shot of a schedule run is released:
// a two-minute schedule (a frame every 5 s) on the real loop clock, against a
// source that notes when each fire call reaches it. The goal is within 50 ms
// for every shot; a run that misses it reports an error with the worst
// lateness.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "camera/astro_capture/astro_capture_source.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"
#include "platform/core/async.h"

namespace {

using namespace orvane;

// Takes every write and frame at once and notes when each frame was asked for.
class InstantSource final : public camera::UnlinkedCaptureSource {
 public:
  std::string linkLabel() const override { return "Bench"; }
  std::string sourceId() const override { return "bench"; }
  std::string displayName() const override { return "Bench"; }
  bool connected() const override { return true; }
  QCoro::Task<> applyExposure(common::ExposureSetting, std::optional<common::ExposureSetting>) override { co_return; }
  QCoro::Task<> fire(common::ExposureSetting frame, std::function<void()>, std::function<void()>) override {
    lateMs.push_back(base::DateTime::now().millisecondsSinceEpoch() - frame.time.millisecondsSinceEpoch());
    co_return;
  }
  std::vector<std::int64_t> lateMs;
};

void ensureApplication() {
  static QCoreApplication* app = [] {
    const auto home = std::filesystem::temp_directory_path() / ("schedule_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    static int argc = 1;
    static char name[] = "schedule_run_bench";
    static char* argv[] = {name, nullptr};
    return new QCoreApplication(argc, argv);
  }();
  (void)app;
}

void BM_ScheduleRunTriggerLateness(benchmark::State& state) {
  ensureApplication();
  for (auto _ : state) {
    auto source = std::make_shared<InstantSource>();
    const std::int64_t start = base::DateTime::now().millisecondsSinceEpoch() + 1000;
    std::vector<common::ExposureSetting> shots;
    for (int i = 0; i < 24; ++i) {
      common::ExposureSetting shot;
      shot.time = base::DateTime::fromMillisecondsSinceEpoch(start + i * 5000, true);
      shot.iso = 100;
      shot.fNumber = 8;
      shot.shutterSeconds = 1.0 / 250;
      shots.push_back(shot);
    }
    planning::ShootPlanRunner run(source, [] { return base::DateTime::now(); }, camera::loopCameraClock(), shots);
    run.start();
    QDeadlineTimer deadline(std::chrono::minutes(3));
    while (!run.isDone() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    std::int64_t worst = 0;
    double total = 0;
    for (const std::int64_t late : source->lateMs) {
      worst = std::max(worst, late);
      total += static_cast<double>(late);
    }
    state.counters["worst_late_ms"] = static_cast<double>(worst);
    state.counters["mean_late_ms"] = source->lateMs.empty() ? 0 : total / static_cast<double>(source->lateMs.size());
    state.counters["fired"] = run.progress();
    if (run.progress() != 24) state.SkipWithError("not every shot fired");
    else if (worst > 50) state.SkipWithError(("a shot was released " + std::to_string(worst) + " ms late").c_str());
  }
}
BENCHMARK(BM_ScheduleRunTriggerLateness)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
