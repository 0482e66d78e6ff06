// The working session is autosaved whenever the application leaves the
// foreground and before another plan opens: the plan JSON of the live state
// and its store write must stay well under 20 ms on one core, so that the
// switch never stutters.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include "bench/support/scratch_application.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_camera_values.h"
#include "user_data/home_map_camera/ports.h"
#include "user_data/plans/plan_json.h"
#include "user_data/plans/working_session.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

QCoro::Task<> autosave(bool* done) {
  co_await saveSessionAutosave(newPlanRecord(kSessionAutosaveTitle));
  *done = true;
}

// Runs the loop until the save has reached the store.
void runAutosave() {
  bool done = false;
  QCoro::Task<> saving = autosave(&done);
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A live state with both pins, heights and a moved lens, which the plan
// writer reads through the map's values, as start-up gives them.
void prepareLiveState() {
  homeMapCameraValuesPort.fill(map::homeMapCameraValuesServices());
  map::HomeMapCameraState& camera = map::homeMapCameraState();
  camera.cameraPinPoint.setValue(common::GeoPoint{46.5583, 7.8353});
  camera.scenePinPoint.setValue(common::GeoPoint{46.5775, 8.0053});
  camera.sceneHeightM.setValue(3967);
  camera.cameraFocalMm.setValue(200);
  camera.cameraDirectionDeg.setValue(71.4);
}

void BM_PlanJsonOfTheLiveState(benchmark::State& state) {
  bench::ensureScratchApplication("session_autosave_bench");
  prepareLiveState();
  for (auto _ : state) {
    const PlanRecord record = newPlanRecord(kSessionAutosaveTitle);
    benchmark::DoNotOptimize(buildPlanJson(record, record.title).dump());
  }
}
BENCHMARK(BM_PlanJsonOfTheLiveState)->Unit(benchmark::kMicrosecond);

// The whole autosave: plan JSON from the live state, through the sync
// service, into the SQLite store.
void BM_SessionAutosave(benchmark::State& state) {
  bench::ensureScratchApplication("session_autosave_bench");
  prepareLiveState();
  runAutosave();  // opens the store
  double moved = 0;
  for (auto _ : state) {
    // A changed state each time, so that every save writes.
    moved += 0.0001;
    map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{46.5583 + moved, 7.8353});
    runAutosave();
  }
}
BENCHMARK(BM_SessionAutosave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::user_data
