/*
 * Checks that moving a user marker is passed on to whatever mover the drag port holds, and that
 * failures reach the caller. Each test fills the shared port, runs the returned task to its end
 * and looks at the recorded move or the exception.
 */
#include "common/markers/user_marker_moves.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/markers/ports.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using orvane::testing::failureOf;
using orvane::testing::runTask;

UserMarkerEntry entryNamed(std::string id, GeoPoint point = {}) {
  UserMarkerEntry entry;
  entry.sid = std::move(id);
  entry.latitude = point.latitude;
  entry.longitude = point.longitude;
  return entry;
}

class UserMarkerMovesTest : public ::testing::Test {
 protected:
  void TearDown() override { markerDragMapPort.clear(); }
};

TEST_F(UserMarkerMovesTest, TheDropIsHandedToTheMarkersMover) {
  std::vector<std::pair<std::string, GeoPoint>> moves;
  // The coroutine reads its capture through the lambda object, so the lambda has to stay in the
  // port until the task has finished.
  markerDragMapPort.fill({[&moves](UserMarkerEntry marker, GeoPoint point) -> QCoro::Task<> {
    moves.emplace_back(marker.sid, point);
    co_return;
  }});
  runTask(moveUserMarkerTo(entryNamed("m1", {46, 7}), GeoPoint{46.001, 7.002}));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].first, "m1");
  EXPECT_EQ(moves[0].second, (GeoPoint{46.001, 7.002}));
}

TEST_F(UserMarkerMovesTest, AFailingOrMissingMoverIsReported) {
  markerDragMapPort.fill({[](UserMarkerEntry, GeoPoint) -> QCoro::Task<> {
    throw std::runtime_error("store locked");
    // Never reached, but it makes the lambda a coroutine, so the exception is carried by the task
    // rather than thrown by the call itself.
    co_return;
  }});
  const auto failed = failureOf<std::runtime_error>(moveUserMarkerTo(entryNamed("m1"), GeoPoint{}));
  ASSERT_TRUE(failed);
  EXPECT_STREQ(failed->what(), "store locked");

  // A filled port with an empty mover and a port that was never filled are different failures: the
  // second names the port.
  markerDragMapPort.fill({});
  EXPECT_TRUE(failureOf<std::logic_error>(moveUserMarkerTo(entryNamed("m1"), GeoPoint{}))) << "no mover";
  markerDragMapPort.clear();
  const auto unfilled = failureOf<PortError>(moveUserMarkerTo(entryNamed("m1"), GeoPoint{}));
  ASSERT_TRUE(unfilled);
  EXPECT_EQ(unfilled->portName(), "common/markers/MarkerDragMapPort");
}

}  // namespace
}  // namespace orvane::common
