/*
 * Checks two readouts that follow shared map state: the coordinates under a dragged pin, and the
 * height difference and elevation angle from the camera pin to the scene pin. Both look up what
 * they lack in coroutines, which the tests replace with their own to decide when and what they
 * answer. The two differ when inputs change during a lookup. The drag readout waits for the
 * running one and then asks once more for the latest move, while the angle readout starts another
 * at once and drops the late answer.
 */
#include <QCoreApplication>
#include <QTest>
#include <cmath>

#include "common/geo/local_frames.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/ui/camera/elevation_angle_readout.h"
#include "map/selection/ui/camera/pin_drag_readout.h"
#include "map/state/home_map_controller.h"
#include "platform/core/completer.h"
#include "selection_ui_fixture.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using Drag = HomeMapDragState::PinDrag;

// The map answers each point query when the test says so.
class PinDragReadoutTest : public testing::SelectionUiTest {
 protected:
  void SetUp() override {
    SelectionUiTest::SetUp();
    HomeMapController::instance().resetForTesting();
    homeMapCamera().setLatLngQuery(
        [this](common::PlanePoint point) -> QCoro::Task<std::optional<common::GeoPoint>> {
          asked.push_back(point);
          // Copies of a completer share one state, so completing the copy kept in answers resumes
          // the coroutine that waits on this one.
          platform::Completer<std::optional<common::GeoPoint>> answer;
          answers.push_back(answer);
          co_return co_await answer;
        });
  }
  void TearDown() override { HomeMapController::instance().resetForTesting(); }

  // at() throws if the readout has not asked that often, so a test cannot answer a lookup that
  // never started.
  void answer(std::size_t index, std::optional<common::GeoPoint> point) { answers.at(index).complete(point); }

  std::vector<common::PlanePoint> asked;
  std::vector<platform::Completer<std::optional<common::GeoPoint>>> answers;
};

TEST_F(PinDragReadoutTest, ShowsTheDraggedPinAndFollowsOnlyTheLatestMoveWhileALookupRuns) {
  PinDragReadout readout(HomeMapController::instance(), &window);
  auto& drag = homeMapDrag().pinDrag();
  drag.setValue(Drag{"home_map_pin_camera", {10, 20}});
  ASSERT_EQ(asked.size(), 1U);
  EXPECT_TRUE(readout.computing());
  drag.setValue(Drag{"home_map_pin_camera", {11, 21}});
  // Of the two moves made during the lookup only this one counts: the next query has x 12, and 11
  // is never asked for.
  drag.setValue(Drag{"home_map_pin_camera", {12, 22}});
  EXPECT_EQ(asked.size(), 1U) << "moves during a lookup wait for it";
  EXPECT_TRUE(readout.pending());
  answer(0, common::GeoPoint{46.5, 8.25});
  ASSERT_EQ(asked.size(), 2U) << "one more lookup for the moves that came meanwhile";
  EXPECT_EQ(asked[1].x, 12);
  answer(1, common::GeoPoint{46.6, 8.3});
  EXPECT_FALSE(readout.computing());
  EXPECT_EQ(readout.pin(), common::HomeMapPinKind::camera);
  // Latitude comes first, both with five decimals, so 46.6 and 8.3 are padded with zeros.
  EXPECT_EQ(readout.text(), "46.60000,8.30000");
  EXPECT_TRUE(readout.isVisibleTo(&window));
  window.show();
  readout.resize(readout.sizeHint());
  grabTo(&readout, "pin_drag_readout");
}

TEST_F(PinDragReadoutTest, AnItemThatIsNoPinOrNoPointShowsNothing) {
  struct Case {
    const char* name;
    Drag drag;
    std::optional<common::GeoPoint> point;
    std::optional<common::HomeMapPinKind> pin;
  };
  // Two ways to end up empty: the dragged id belongs to no pin, or it does but the map has no
  // point under it.
  const Case cases[] = {
      {"scene pin", {"home_map_pin_scene", {1, 1}}, common::GeoPoint{1, 2}, common::HomeMapPinKind::scene},
      {"a marker", {"um_abc", {1, 1}}, std::nullopt, std::nullopt},
      {"pin off the map", {"home_map_pin_camera", {1, 1}}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // Cleared before the readout is built, so that it does not start with the previous case's drag
    // and c.drag counts as a change.
    homeMapDrag().pinDrag().setValue(std::nullopt);
    PinDragReadout readout(HomeMapController::instance(), &window);
    const std::size_t before = asked.size();
    homeMapDrag().pinDrag().setValue(c.drag);
    // An item that is no pin may not start a lookup at all, so there is an answer to give only if
    // the count went up.
    if (asked.size() > before) answer(asked.size() - 1, c.point);
    EXPECT_EQ(readout.pin(), c.pin) << c.name;
    EXPECT_EQ(readout.text().isEmpty(), !c.pin) << c.name;
  }
}

// A flat elevation grid that counts its loads.
struct FlatCells : common::ElevationGrid {
  explicit FlatCells(double metres) : metres(metres) {}
  // The coordinates are ignored, so both pins stand on the same ground and the height difference
  // comes from the camera height alone.
  std::optional<double> elevationAt(double, double) const override { return metres; }
  double metres;
};

class ElevationAngleReadoutTest : public testing::SelectionUiTest {
 protected:
  void SetUp() override {
    SelectionUiTest::SetUp();
    clearPins();
  }
  void TearDown() override { clearPins(); }
  // The pins, grounds and heights are shared, so they are cleared before and after each test. The
  // camera height goes back to 1.5 and not to empty, and the expected differences below build on
  // that.
  static void clearPins() {
    cameraPinLocation().setValue(std::nullopt);
    scenePinLocation().setValue(std::nullopt);
    setCameraGroundElevation(std::nullopt);
    sceneGroundElevation().setValue(std::nullopt);
    sceneHeight().setValue(std::nullopt);
    cameraHeight().setValue(1.5);
  }

  // Without a ground the answer is a null grid, as when no cells can be had. The coroutine has no
  // wait of its own, so it answers as soon as it runs.
  ElevationAngleReadout::CellsFetch countingFetch(std::optional<double> ground) {
    return [this, ground](common::GeoBox box) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
      ++fetches;
      boxes.push_back(box);
      if (!ground) co_return std::shared_ptr<const common::ElevationGrid>();
      co_return std::make_shared<FlatCells>(*ground);
    };
  }

  int fetches = 0;
  std::vector<common::GeoBox> boxes;
};

TEST_F(ElevationAngleReadoutTest, KnownGroundsComputeAtOnceAndAHeightChangeNeedsNoFetch) {
  const common::GeoPoint camera{46.0, 8.0};
  const common::GeoPoint scene{46.01, 8.0};
  cameraPinLocation().setValue(camera);
  scenePinLocation().setValue(scene);
  setCameraGroundElevation(500);
  sceneGroundElevation().setValue(700);
  // This fetch would bring no grid, so the values below can only come from the grounds set above.
  ElevationAngleReadout readout(countingFetch(std::nullopt), &window);
  ASSERT_TRUE(readout.angle());
  // The camera is at 500 + 1.5 = 501.5 and the scene, with no height set, at its ground of 700, a
  // difference of 198.5.
  EXPECT_NEAR(*readout.heightDifference(), 700 - 501.5, 1e-9);
  EXPECT_NEAR(*readout.angle(), common::elevationAngleBetween(camera, scene, 501.5, 700), 1e-12);
  // The angle is in degrees: 0.01 degrees of latitude is about 1112 m, and a rise of 198.5 m over
  // that gives about 10.1.
  EXPECT_GT(*readout.angle(), 10);
  EXPECT_TRUE(readout.refreshing());
  // Only the height changes: 500 + 101.5 = 601.5, which leaves a difference of 98.5 without asking
  // for the ground again.
  cameraHeight().setValue(101.5);
  EXPECT_NEAR(*readout.heightDifference(), 700 - 601.5, 1e-9);
  sceneGroundElevation().setValue(700);  // the same inputs again
  EXPECT_EQ(fetches, 0);
  window.show();
  readout.resize(readout.sizeHint());
  grabTo(&readout, "elevation_angle_readout");
}

TEST_F(ElevationAngleReadoutTest, MissingGroundsComeFromTheCellsOfTheBoxOnce) {
  cameraPinLocation().setValue(common::GeoPoint{46.0, 8.1});
  scenePinLocation().setValue(common::GeoPoint{46.2, 8.0});
  ElevationAngleReadout readout(countingFetch(300), &window);
  QCoreApplication::processEvents();
  ASSERT_EQ(fetches, 1);
  // The box is the smallest one around both pins, lower corner first. Its low longitude 8.0 comes
  // from the scene pin and its high one 8.1 from the camera pin, so the corners are not simply the
  // two pins.
  EXPECT_EQ(boxes[0], (common::GeoBox{46.0, 8.0, 46.2, 8.1}));
  ASSERT_TRUE(readout.heightDifference());
  // Both grounds are 300, so the difference is 300 - 301.5 = -1.5 and the angle points down.
  EXPECT_NEAR(*readout.heightDifference(), -1.5, 1e-9);
  EXPECT_LT(*readout.angle(), 0);
  cameraPinLocation().setValue(common::GeoPoint{46.0, 8.1});  // unchanged
  EXPECT_EQ(fetches, 1);
}

TEST_F(ElevationAngleReadoutTest, WithoutCellsOrAPinTheValuesClearAndTheRefreshStops) {
  cameraPinLocation().setValue(common::GeoPoint{46.0, 8.0});
  scenePinLocation().setValue(common::GeoPoint{46.1, 8.0});
  ElevationAngleReadout readout(countingFetch(std::nullopt), &window);
  QCoreApplication::processEvents();
  EXPECT_EQ(fetches, 1);
  EXPECT_FALSE(readout.angle());
  EXPECT_EQ(readout.angleText(), "");
  // Grounds that arrive later by another way are enough to fill in the values the lookup could not
  // give.
  setCameraGroundElevation(100);
  sceneGroundElevation().setValue(100);
  ASSERT_TRUE(readout.angle());
  // With one pin gone there is nothing left to measure, so the old angle must not stay on show.
  scenePinLocation().setValue(std::nullopt);
  EXPECT_FALSE(readout.angle());
  EXPECT_FALSE(readout.refreshing());
}

TEST_F(ElevationAngleReadoutTest, AStaleLookupIsDropped) {
  cameraPinLocation().setValue(common::GeoPoint{46.0, 8.0});
  scenePinLocation().setValue(common::GeoPoint{46.1, 8.0});
  platform::Completer<std::shared_ptr<const common::ElevationGrid>> slow;
  int calls = 0;
  ElevationAngleReadout readout(
      [&](common::GeoBox) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
        // The first lookup hangs until slow is completed; later ones answer at once with a ground
        // of 200.
        if (++calls == 1) co_return co_await slow;
        co_return std::make_shared<FlatCells>(200);
      },
      &window);
  // Moving the scene pin starts the second lookup while the first still waits, which makes the
  // first one stale.
  scenePinLocation().setValue(common::GeoPoint{46.2, 8.0});
  QCoreApplication::processEvents();
  ASSERT_TRUE(readout.heightDifference());
  EXPECT_NEAR(*readout.heightDifference(), -1.5, 1e-9);
  const double angle = *readout.angle();
  slow.complete(std::make_shared<FlatCells>(5000));
  EXPECT_EQ(readout.angle(), angle) << "the first lookup's answer came too late";
}

}  // namespace
}  // namespace orvane::map
