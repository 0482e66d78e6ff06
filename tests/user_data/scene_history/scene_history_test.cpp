/*
 * Runs the scene history against watched values and checks which changes become undo steps. A
 * change of an attached value marks a capture as pending; after a delay, or at once through
 * flush(), the history reads a snapshot, compares it with its baseline and records a step if they
 * differ. Undo and redo hand a stored snapshot to the apply function, which changes the same
 * watched values, so the history must not record what it applies itself. Steps with their own undo
 * code go into the same list.
 */
#include "user_data/scene_history/scene_history.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_camera_values.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/value_notifier.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/plans/ports.h"
#include "user_data/scene_history/scene_history_actions.h"
#include "user_data/scene_history/scene_snapshot_step.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using std::chrono::milliseconds;
using Kind = SceneChangeKind;

// A small scene of watched values: the camera pin's latitude and the map's
// latitude and zoom, captured as the plan JSON members the history compares.
struct Scene {
  platform::ValueNotifier<double> pin{1};
  platform::ValueNotifier<double> mapLat{10};
  platform::ValueNotifier<double> zoom{5};
  // Moved by hand, so the two-second merge window can be tested to the millisecond without
  // waiting.
  std::chrono::steady_clock::time_point now{};
  // Counts the runs of the apply function, to tell a real undo or redo from one that found
  // nothing.
  int applied = 0;

  // The longitudes are constant and the scene follows the clock, so only the three watched values
  // can make two snapshots differ.
  json snapshot() const {
    return {{"map", {{"lat", mapLat.value()}, {"lng", 0}, {"zoom", zoom.value()}}},
            {"tools", {{"lat1", pin.value()}, {"lng1", 0}}},
            {"ephemeris", {{"autoUpdateTime", true}}}};
  }
  // The functions given to the history hold a pointer to this scene, so it must stay at its
  // address while the history may call them.
  void attach(SceneHistory& history) {
    history.setClockForTesting([this] { return now; });
    history.attach({&pin, &mapLat, &zoom}, [this] { return snapshot(); },
                   [this](SceneSnapshot s) -> QCoro::Task<> {
                     ++applied;
                     // These writes notify the history just as a user's change would, which is the
                     // case its applying state has to cover.
                     pin.setValue(s["tools"]["lat1"].get<double>());
                     mapLat.setValue(s["map"]["lat"].get<double>());
                     zoom.setValue(s["map"]["zoom"].get<double>());
                     co_return;
                   });
  }
};

// An assertion in a helper leaves only the helper: after a timeout the test is marked as failed,
// but the caller goes on.
void settle(SceneHistory& history) { ASSERT_TRUE(runLoopUntil([&] { return !history.capturePending(); })); }

TEST(SceneHistory, ABurstOfChangesBecomesOneStepAfterTheCaptureDelay) {
  SceneHistory history;
  Scene scene;
  scene.attach(history);
  for (double lat : {1.1, 1.2, 1.3}) scene.pin.setValue(lat);
  EXPECT_TRUE(history.capturePending());
  EXPECT_FALSE(history.canUndo());
  settle(history);
  ASSERT_EQ(history.undoEntries.size(), 1u);
  EXPECT_EQ(history.nextUndo(), Kind::cameraPin);
  EXPECT_TRUE(history.controlsVisible.value());
  ASSERT_TRUE(history.undoEntries[0].snapshot);
  // The step runs from the state at attach, 1.0, to the last value, 1.3. The values 1.1 and 1.2
  // appear in no step.
  EXPECT_EQ(history.undoEntries[0].snapshot->before["tools"]["lat1"], 1.0);
  EXPECT_EQ(history.undoEntries[0].snapshot->after["tools"]["lat1"], 1.3);
}

TEST(SceneHistory, MapViewStepsMergeWithinTwoSeconds) {
  SceneHistory history;
  Scene scene;
  scene.attach(history);
  // A drag: a capture every 400 ms for 5 s keeps extending one step.
  for (int i = 1; i <= 12; ++i) {
    // Twelve gaps of 400 ms make 4.8 s, longer than the merge window. The drag still stays one
    // step because the window counts from the last update, not from the start of the step.
    scene.now += milliseconds(400);
    scene.mapLat.setValue(10 + i);
    history.flush();
  }
  ASSERT_EQ(history.undoEntries.size(), 1u);
  EXPECT_EQ(history.nextUndo(), Kind::mapMove);
  // A zoom right after merges too and keeps the first kind.
  scene.now += milliseconds(1999);
  scene.zoom.setValue(6);
  history.flush();
  ASSERT_EQ(history.undoEntries.size(), 1u);
  EXPECT_EQ(history.undoEntries[0].snapshot->after["map"]["zoom"], 6.0);
  // Two seconds after the last update a new step begins.
  scene.now += milliseconds(2000);
  scene.zoom.setValue(7);
  history.flush();
  // Exactly 2000 ms is already too late to merge, while 1999 ms was not.
  ASSERT_EQ(history.undoEntries.size(), 2u);
  EXPECT_EQ(history.nextUndo(), Kind::zoom);
  // A pin move never merges.
  scene.pin.setValue(2);
  history.flush();
  EXPECT_EQ(history.undoEntries.size(), 3u);
  EXPECT_EQ(history.nextUndo(), Kind::cameraPin);
}

TEST(SceneHistory, KeepsTheNewestFiftyAndANewStepEmptiesRedo) {
  SceneHistory history;
  Scene scene;
  scene.attach(history);
  // Step i moves the pin from i to i + 1, so 51 steps end at 52. Dropping the first leaves the
  // list starting at 2.0, and one undo brings the pin back to 51.
  for (int i = 1; i <= 51; ++i) {
    scene.pin.setValue(1 + i);
    history.flush();
  }
  EXPECT_EQ(history.undoEntries.size(), SceneHistory::kMaxUndoEntries);
  EXPECT_TRUE(history.canUndo());
  EXPECT_EQ(history.undoEntries.front().snapshot->before["tools"]["lat1"], 2.0) << "the oldest step went";

  EXPECT_EQ(runTask(history.undo()), Kind::cameraPin);
  EXPECT_EQ(scene.pin.value(), 51.0);
  EXPECT_TRUE(history.canRedo());
  // A change made after an undo starts a new branch, so the undone step can no longer be redone.
  scene.pin.setValue(99);
  history.flush();
  EXPECT_FALSE(history.canRedo());
}

TEST(SceneHistory, UndoAndRedoApplyTheSnapshotsWithoutRecordingThem) {
  SceneHistory history;
  Scene scene;
  scene.attach(history);
  scene.pin.setValue(2);
  history.flush();
  EXPECT_EQ(runTask(history.undo()), Kind::cameraPin);
  EXPECT_EQ(scene.pin.value(), 1.0);
  EXPECT_FALSE(history.applying());
  EXPECT_FALSE(history.canUndo());
  EXPECT_EQ(history.nextRedo(), Kind::cameraPin);
  // What the undo changed is the new baseline: no step of its own.
  history.flush();
  EXPECT_FALSE(history.canUndo());
  EXPECT_EQ(runTask(history.redo()), Kind::cameraPin);
  EXPECT_EQ(scene.pin.value(), 2.0);
  // One undo and one redo make two runs of the apply function.
  EXPECT_EQ(scene.applied, 2);
  EXPECT_EQ(runTask(history.redo()), std::nullopt) << "nothing left to redo";
}

TEST(SceneHistory, ChangesWhileApplyingAndJustAfterAreNotRecorded) {
  SceneHistory history;
  Scene scene;
  scene.attach(history);
  scene.pin.setValue(2);
  history.flush();
  // The task is kept and not run to its end yet, so the test can look at the history in the middle
  // of the undo.
  auto undoing = history.undo();
  // The apply runs at once; the settling delay keeps the flag set.
  EXPECT_TRUE(history.applying());
  scene.zoom.setValue(9);  // a follow-up change of the applied state
  EXPECT_FALSE(history.capturePending());
  // Runs the rest of the undo, including the settling delay that ends the applying state.
  runTask(std::move(undoing));
  EXPECT_FALSE(history.applying());
  history.flush();
  EXPECT_FALSE(history.canUndo()) << "the settled state is the baseline";
}

TEST(SceneHistory, SuspendNestsAndResumeNeverGoesBelowZero) {
  SceneHistory history;
  Scene scene;
  scene.attach(history);
  // A resume without a suspend has no effect. If it took the count to -1, the next suspend would
  // only reach 0 and not hold anything back.
  history.resume();
  EXPECT_EQ(history.suspendCount(), 0);
  history.suspend();
  history.suspend();
  scene.pin.setValue(2);
  // Two suspends are open here, so both resumes are needed before changes count again.
  EXPECT_FALSE(history.capturePending());
  history.resume();
  history.resume();
  EXPECT_EQ(history.suspendCount(), 0);
  // The suspended change went into the baseline of the next capture.
  scene.zoom.setValue(6);
  history.flush();
  ASSERT_EQ(history.undoEntries.size(), 1u);
  // The single step covers both changes: its before state has the pin at 1.0, although the pin was
  // already 2 when the zoom moved.
  EXPECT_EQ(history.undoEntries[0].snapshot->before["tools"]["lat1"], 1.0);
}

TEST(SceneHistory, ResetEmptiesAndHidesTheControls) {
  SceneHistory history;
  Scene scene;
  scene.attach(history);
  scene.pin.setValue(2);
  history.flush();
  ASSERT_TRUE(history.controlsVisible.value());
  int notices = 0;
  // The returned handle is kept in a local variable for the rest of the test.
  auto listener = history.addListener([&] { ++notices; });
  history.reset();
  EXPECT_FALSE(history.canUndo());
  EXPECT_FALSE(history.controlsVisible.value());
  history.flush();
  EXPECT_FALSE(history.canUndo()) << "the state at reset is the baseline";
  // The test runs the event loop for the notice instead of expecting it the moment reset()
  // returns.
  EXPECT_TRUE(runLoopUntil([&] { return notices >= 1; })) << "listeners hear of the reset";
}

TEST(SceneHistory, ClockTicksOfASceneThatFollowsNowAreNoStep) {
  SceneHistory history;
  json snapshot = {{"ephemeris", {{"autoUpdateTime", true}, {"currentTime", 1}}}};
  platform::ValueNotifier<int> tick{0};
  // The apply function is left empty because this test never undoes a step.
  history.attach({&tick}, [&] { return snapshot; }, {});
  // The snapshot is changed without a notification, since flush() reads and compares it anyway.
  snapshot["ephemeris"]["currentTime"] = 2;
  history.flush();
  EXPECT_FALSE(history.canUndo());
  // Leaving the clock is a change of time, unlike the tick before it.
  snapshot["ephemeris"]["autoUpdateTime"] = false;
  history.flush();
  EXPECT_EQ(history.nextUndo(), Kind::time);
}

TEST(SceneHistory, RecordedStepsArePushedAfterTheFrame) {
  SceneHistory history;
  Scene scene;
  scene.attach(history);
  int undone = 0;
  scene.pin.setValue(2);  // waits for its capture
  // Only queues the step: it enters the list when the next frame is pumped.
  history.recordAfterFrame(SceneChange{.kind = Kind::addMarker, .undo = [&]() -> QCoro::Task<> {
                                         ++undone;
                                         co_return;
                                       }});
  EXPECT_FALSE(history.canUndo());
  platform::FrameScheduler::instance().pumpFrame();
  // The pending capture became its own step first.
  ASSERT_EQ(history.undoEntries.size(), 2u);
  EXPECT_EQ(history.undoEntries[0].kind, Kind::cameraPin);
  // The marker step was pushed last, so it is undone first and the pin step stays below it.
  EXPECT_EQ(runTask(history.undo()), Kind::addMarker);
  EXPECT_EQ(undone, 1);
}

// Uses the app's own camera state, snapshot reader and apply function in place of the small scene,
// so a pin has to survive the whole way into JSON and back.
TEST(SceneHistory, UndoOverTheLiveCameraState) {
  orvane::testing::ScopedPortFill<HomeMapCameraValuesPort> cameraValues{
      homeMapCameraValuesPort, [](HomeMapCameraValuesPort& p) { p = map::homeMapCameraValuesServices(); }};
  map::HomeMapCameraState& camera = map::homeMapCameraState();
  camera.cameraPinPoint.setValue(common::GeoPoint{46.5, 8.0});
  orvane::testing::ScopedPortFill<PlanPinsPort> pins{planPinsPort, [&](PlanPinsPort& p) {
    // Writes the pin straight into the camera state, which is enough for the undo to be seen
    // there.
    p.placeHomeMapPin = [&](common::HomeMapPinKind kind, std::optional<common::GeoPoint> point) -> QCoro::Task<> {
      camera.pinPoint(kind).setValue(point);
      co_return;
    };
  }};
  SceneHistory history;
  // The apply function needs the history as well as the snapshot, so the lambda holds a reference
  // to it.
  history.attach({&camera.cameraPinPoint, &camera.scenePinPoint}, &currentSceneSnapshot,
                 [&history](SceneSnapshot s) { return applySceneSnapshot(history, std::move(s)); });
  camera.cameraPinPoint.setValue(common::GeoPoint{46.6, 8.1});
  history.flush();
  ASSERT_EQ(history.nextUndo(), Kind::cameraPin);
  runTask(history.undo());
  EXPECT_EQ(camera.cameraPinPoint.value(), (common::GeoPoint{46.5, 8.0}));
  runTask(history.redo());
  EXPECT_EQ(camera.cameraPinPoint.value(), (common::GeoPoint{46.6, 8.1}));
  // The camera state is shared and outlives this test, so the pin is cleared for the tests that
  // follow.
  camera.cameraPinPoint.setValue(std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
