/*
 * Drives the layer that puts the day and night polygons on the map, from its inputs to the shapes
 * held by the controller. A change of switch, time, camera or map size requests a debounced
 * refresh, which calls the shape builder and stores the result under kDayNightOverlayOwner. The
 * fixture's builder records its arguments and waits, so a test decides when and how a computation
 * ends. The usual order is to switch on, acquire, wait for the call, complete its result and wait
 * until the layer is no longer busy. The last test runs the real builder instead.
 */
#include "map/overlays/day_night/day_night_layer.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <stdexcept>

#include "map/overlays/day_night/day_night_host.h"
#include "map/overlays/day_night/day_night_shapes.h"
#include "map/state/home_map_controller.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using testing::runLoopUntil;

// A smallest valid ring; the tests tell results apart by the id alone.
MapPolygon polygon(const std::string& id) {
  MapPolygon p;
  p.id = id;
  p.outerRing = {{0, 0}, {1, 0}, {1, 1}};
  return p;
}

// A layer on its own controller, switch and clock, whose shape builder the
// test completes by hand.
class DayNightLayerTest : public ::testing::Test {
 protected:
  // One request to the builder, with the arguments it got and the completer through which the test
  // answers it.
  struct Call {
    base::DateTime instant;
    std::optional<MapViewBox> padded;
    std::optional<MapViewBox> tight;
    platform::Completer<std::vector<MapPolygon>> result;
  };

  DayNightLayerTest()
      : layer({
            .controller = &controller,
            .overlaySwitch = &overlaySwitch,
            .timeTriggers = [this] { return std::vector<platform::Listenable*>{&clockTick}; },
            .planningTime = [this] { return planningTime; },
            .buildShapes =
                [this](base::DateTime instant, std::optional<MapViewBox> padded,
                       std::optional<MapViewBox> tight) -> QCoro::Task<std::vector<MapPolygon>> {
              calls.push_back({instant, padded, tight, {}});
              // The completer is copied before waiting, because a later push_back may move the
              // elements of calls while this coroutine is suspended. The copy shares its state
              // with the stored one, so completing calls[n].result resumes the wait.
              const platform::Completer<std::vector<MapPolygon>> result = calls.back().result;
              co_return co_await result;
            },
            .reportFailure = [this](std::exception_ptr) { ++failures; },
        }) {}

  // Runs the loop until the debounced refresh has asked for shapes `count` times.
  bool waitForCalls(std::size_t count) {
    // The result is false when the time runs out, so callers assert it before they index into
    // calls.
    return runLoopUntil([&] { return calls.size() >= count; }, std::chrono::seconds(30));
  }
  // Lets any due timer fire and the loop settle.
  void settle() { runLoopUntil([&] { return !layer.refreshPending(); }, std::chrono::seconds(30)); }

  // An absent owner and an owner without polygons both give an empty list; ownerPresent tells them
  // apart.
  std::vector<MapPolygon> shown() const {
    const auto& owners = controller.items().overlayShapes();
    return owners.contains(kDayNightOverlayOwner) ? owners.at(kDayNightOverlayOwner).polygons
                                                  : std::vector<MapPolygon>{};
  }
  bool ownerPresent() const { return controller.items().overlayShapes().contains(kDayNightOverlayOwner); }

  // The time changes before the tick, so a listener that reads it at once already sees the new
  // value.
  void bumpTime(int minutes) {
    planningTime = planningTime.add(base::Duration::minutes(minutes));
    clockTick.setValue(clockTick.value() + 1);
  }

  HomeMapController controller;
  platform::ValueNotifier<bool> overlaySwitch{false};
  platform::ValueNotifier<int> clockTick{0};
  base::DateTime planningTime = base::DateTime::utc(2024, 6, 1, 18, 0);
  std::vector<Call> calls;
  int failures = 0;
  // Declared last, so that it is created after the members it points to and destroyed before them.
  DayNightLayer layer;
};

TEST_F(DayNightLayerTest, DrawsOnlyWhileAHostIsMountedAndTheSwitchIsOn) {
  overlaySwitch.setValue(true);
  settle();
  // The switch and at least one host are both needed, and no builder call may be made before that.
  EXPECT_FALSE(layer.enabled()) << "switched on without a host";
  EXPECT_TRUE(calls.empty());

  layer.acquire();
  EXPECT_TRUE(layer.enabled());
  ASSERT_TRUE(waitForCalls(1));
  calls[0].result.complete({polygon("day_night_0_-1_0_0")});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));
  EXPECT_EQ(shown().size(), 1u);

  // A second host; removing one keeps the layer on, removing both removes the shapes.
  layer.acquire();
  // The hosts are counted: after two acquires one release leaves the count at 1, and the shapes
  // stay.
  layer.release();
  EXPECT_TRUE(layer.enabled());
  EXPECT_TRUE(ownerPresent());
  layer.release();
  EXPECT_FALSE(layer.enabled());
  EXPECT_FALSE(ownerPresent());
  // A stray release does not drive the count below zero.
  layer.release();
  EXPECT_EQ(layer.useCount(), 0);
}

TEST_F(DayNightLayerTest, WithoutMapSizeTheWholeWorldIsShaded) {
  overlaySwitch.setValue(true);
  layer.acquire();
  ASSERT_TRUE(waitForCalls(1));
  // The fixture sets no map size, and without one there is no box; the builder takes the missing
  // boxes as the whole world.
  EXPECT_FALSE(calls[0].padded.has_value());
  EXPECT_FALSE(calls[0].tight.has_value());
  EXPECT_EQ(calls[0].instant, planningTime);
  calls[0].result.complete({});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));
}

TEST_F(DayNightLayerTest, ViewBoxesFollowTheCamera) {
  controller.camera().setCameraTarget(common::GeoPoint{48.0, 11.0});
  controller.camera().setCameraZoom(6.0);
  layer.setMapSize(800, 600);
  const auto padded = layer.paddedViewBox();
  const auto tight = layer.tightViewBox();
  ASSERT_TRUE(padded && tight);
  // 800 px at zoom 6 is 800 / 16384 of the world: 17.6 degrees.
  EXPECT_NEAR(tight->east - tight->west, 360.0 * 800 / 16384, 1e-9);
  // The padded box reaches twice the 800 px to each side, so 3200 of 16384 px, or 70.3 degrees.
  EXPECT_NEAR(padded->east - padded->west, 4 * 360.0 * 800 / 16384, 1e-9);
  EXPECT_LT(padded->south, tight->south);
  EXPECT_GT(padded->north, tight->north);

  // Tilted beyond 30 degrees: no boxes.
  controller.camera().publishCameraOrientation(0, 45);
  EXPECT_FALSE(layer.tightViewBox().has_value());
}

TEST_F(DayNightLayerTest, RequestsWhileBusyFoldIntoOneFollowUp) {
  overlaySwitch.setValue(true);
  layer.acquire();
  ASSERT_TRUE(waitForCalls(1));
  EXPECT_TRUE(layer.busy());
  // Three ticks arrive during the first computation and move the time from 18:00 to 18:03. They
  // must lead to one more call, made with 18:03.
  bumpTime(1);
  bumpTime(1);
  bumpTime(1);
  settle();
  EXPECT_EQ(calls.size(), 1u) << "nothing starts while a refresh computes";
  calls[0].result.complete({polygon("a")});
  // No further change is needed: finishing the first computation starts the follow-up.
  ASSERT_TRUE(waitForCalls(2));
  EXPECT_EQ(calls[1].instant, planningTime) << "the follow-up takes the latest time";
  calls[1].result.complete({polygon("b")});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));
  settle();
  EXPECT_EQ(calls.size(), 2u);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].id, "b");
}

TEST_F(DayNightLayerTest, UnchangedInputsComputeNothing) {
  overlaySwitch.setValue(true);
  layer.acquire();
  ASSERT_TRUE(waitForCalls(1));
  calls[0].result.complete({polygon("a")});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));
  // A tick without a new time, a camera move that moves nothing, the same size.
  clockTick.setValue(clockTick.value() + 1);
  controller.camera().bumpCameraMoveRevision();
  // No size has been set so far, and 0 x 0 counts as unchanged. Each of these three steps may
  // request a refresh, but none changes the time or the boxes.
  layer.setMapSize(0, 0);
  settle();
  EXPECT_EQ(layer.computations(), 1);
}

TEST_F(DayNightLayerTest, SwitchingOffDuringARefreshDropsTheLateResult) {
  overlaySwitch.setValue(true);
  layer.acquire();
  ASSERT_TRUE(waitForCalls(1));
  calls[0].result.complete({polygon("first")});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));
  bumpTime(5);
  ASSERT_TRUE(waitForCalls(2));

  // The second call is still waiting at this point, so its result arrives after the layer has been
  // switched off.
  overlaySwitch.setValue(false);
  EXPECT_FALSE(ownerPresent()) << "the shapes go at once";
  calls[1].result.complete({polygon("late")});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));
  EXPECT_FALSE(ownerPresent()) << "the late result does not bring them back";

  // On again: a new computation, even for the same inputs.
  overlaySwitch.setValue(true);
  // The time and boxes equal those of the second call. The layer has to forget its last inputs
  // when switched off, or it would skip this work and stay empty.
  ASSERT_TRUE(waitForCalls(3));
  calls[2].result.complete({polygon("again")});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].id, "again");
}

TEST_F(DayNightLayerTest, AFailureIsReportedAndNotRetriedForTheSameInputs) {
  overlaySwitch.setValue(true);
  layer.acquire();
  ASSERT_TRUE(waitForCalls(1));
  calls[0].result.complete({polygon("good")});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));

  bumpTime(1);
  ASSERT_TRUE(waitForCalls(2));
  calls[1].result.completeError(std::make_exception_ptr(std::runtime_error("no ephemeris")));
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));
  // The failure reaches the callback once and does not switch the layer off.
  EXPECT_EQ(failures, 1);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].id, "good") << "the last good shapes stay";
  EXPECT_TRUE(layer.enabled());

  // This requests a refresh with the inputs that have just failed. They are remembered like those
  // of a success, which keeps a lasting failure from repeating with each camera move.
  controller.camera().bumpCameraMoveRevision();
  settle();
  EXPECT_EQ(calls.size(), 2u) << "same time and boxes: not tried again";

  bumpTime(1);
  ASSERT_TRUE(waitForCalls(3)) << "a new planning time tries again";
  calls[2].result.complete({});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));
  EXPECT_FALSE(ownerPresent()) << "an empty result removes the owner's shapes";
}

TEST_F(DayNightLayerTest, MapSizeChangesRequestARefresh) {
  overlaySwitch.setValue(true);
  layer.acquire();
  ASSERT_TRUE(waitForCalls(1));
  calls[0].result.complete({});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));
  controller.camera().setCameraTarget(common::GeoPoint{0, 0});
  controller.camera().setCameraZoom(12.0);
  // The size completes what a box needs. The padded box is 4 x 400 = 1600 px of 256 x 4096, about
  // 0.55 degrees wide.
  layer.setMapSize(400, 300);
  ASSERT_TRUE(waitForCalls(2));
  ASSERT_TRUE(calls[1].padded.has_value());
  EXPECT_LT(calls[1].padded->east - calls[1].padded->west, kInlineDayNightWidth);
  calls[1].result.complete({});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));
  layer.setMapSize(400, 300);
  settle();
  EXPECT_EQ(calls.size(), 2u) << "the same size requests nothing";
}

TEST_F(DayNightLayerTest, HostsCountWhileTheyExistAndPassTheMapSize) {
  overlaySwitch.setValue(true);
  controller.camera().setCameraTarget(common::GeoPoint{30, 120});
  controller.camera().setCameraZoom(8.0);
  QWidget mapArea;
  mapArea.resize(640, 480);
  mapArea.show();
  // Creating the host acquires the layer and passes on the size of its parent; the host itself
  // takes no room in the map area.
  auto* host = new DayNightHost(&mapArea, &layer);
  EXPECT_EQ(layer.useCount(), 1);
  EXPECT_EQ(host->size(), QSize(0, 0));
  ASSERT_TRUE(waitForCalls(1));
  ASSERT_TRUE(calls[0].tight.has_value());
  // The width comes from the parent: 640 of 65536 px at zoom 8 are about 3.5 degrees.
  EXPECT_NEAR(calls[0].tight->east - calls[0].tight->west, 360.0 * 640 / (256 * 256), 1e-9);
  calls[0].result.complete({polygon("p")});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));

  // Only the parent is resized here, so the host has to follow its parent's size by itself.
  mapArea.resize(1280, 480);
  ASSERT_TRUE(waitForCalls(2));
  EXPECT_NEAR(calls[1].tight->east - calls[1].tight->west, 360.0 * 1280 / (256 * 256), 1e-9);
  calls[1].result.complete({polygon("q")});
  ASSERT_TRUE(runLoopUntil([&] { return !layer.busy(); }));

  // Deleting the host releases the layer and also takes it out of mapArea, which would otherwise
  // delete its child at the end of the test.
  delete host;
  EXPECT_EQ(layer.useCount(), 0);
  EXPECT_FALSE(ownerPresent());
}

TEST(DayNightShapesTest, NarrowViewsAreShadedAtOnceAndWideOnesInTheBackground) {
  // At this equinox hour the Sun stands near 88 degrees west, so the narrow box around longitude 0
  // has it just above the horizon, within the tint.
  const base::DateTime dusk = base::DateTime::utc(2024, 3, 20, 18, 0);
  const MapViewBox narrow{-2, 2, -2, 2};
  const auto inlineTask = buildDayNightShapes(dusk, narrow, narrow);
  // The event loop has not run yet, so a ready task proves that the narrow view was computed
  // within the call.
  EXPECT_TRUE(inlineTask.isReady()) << "completed before returning";
  // Without boxes the whole world is shaded, and the task is run to its end before the result is
  // read.
  const std::vector<MapPolygon> wide = testing::runTask(buildDayNightShapes(dusk, std::nullopt, std::nullopt));
  EXPECT_FALSE(wide.empty());
}

}  // namespace
}  // namespace orvane::map
