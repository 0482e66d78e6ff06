// How close to its planned instant each shot of a schedule run is triggered:
// a two-minute schedule (a frame every 5 s) on the virtual camera and the
// real loop clock. The goal is within 50 ms for every shot; a run that misses
// it reports an error with the worst lateness.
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

#include "camera/drivers/virtual_camera.h"
#include "planning/eclipse_planner/sequence/driver_shot_camera.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"
#include "platform/core/async.h"

namespace {

using namespace orvane;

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
    auto driver = std::make_shared<camera::VirtualCamera>(std::make_shared<camera::VirtualRig>(), "Virtual Camera");
    platform::runDetached(driver->connect());
    QCoreApplication::processEvents();
    auto shotCamera = std::make_shared<planning::DriverShotCamera>(driver, camera::loopCameraClock());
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
    planning::ShootPlanRunner run(shotCamera, [] { return base::DateTime::now(); }, camera::loopCameraClock(), shots);
    run.start();
    QDeadlineTimer deadline(std::chrono::minutes(3));
    while (run.phase() != planning::ShootPlanPhase::done && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    std::int64_t worst = 0;
    double total = 0;
    for (const planning::ShotRecord& record : run.records()) {
      const std::int64_t late = record.triggeredMs - record.shot.time.millisecondsSinceEpoch();
      worst = std::max(worst, late);
      total += static_cast<double>(late);
    }
    state.counters["worst_late_ms"] = static_cast<double>(worst);
    state.counters["mean_late_ms"] = run.records().empty() ? 0 : total / static_cast<double>(run.records().size());
    state.counters["fired"] = run.progress();
    if (run.progress() != 24) state.SkipWithError("not every shot fired");
    else if (worst > 50) state.SkipWithError(("a shot was triggered " + std::to_string(worst) + " ms late").c_str());
  }
}
BENCHMARK(BM_ScheduleRunTriggerLateness)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
