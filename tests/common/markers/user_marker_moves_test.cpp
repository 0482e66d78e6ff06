#include "common/markers/user_marker_moves.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/task_runner.h"

namespace orvane::common {
namespace {

using orvane::testing::failureOf;
using orvane::testing::runTask;

UserMarkerEntry entryNamed(std::string id, GeoPoint point = {}) {
  UserMarkerEntry entry;
  entry.id = std::move(id);
  entry.point = point;
  return entry;
}

class UserMarkerMovesTest : public ::testing::Test {
 protected:
  void TearDown() override { setUserMarkerMover({}); }
};

TEST_F(UserMarkerMovesTest, TheDropIsHandedToTheMarkersMover) {
  std::vector<std::pair<std::string, GeoPoint>> moves;
  setUserMarkerMover([&moves](UserMarkerEntry marker, GeoPoint point) -> QCoro::Task<> {
    moves.emplace_back(marker.id, point);
    co_return;
  });
  runTask(moveUserMarkerTo(entryNamed("m1", {46, 7}), GeoPoint{46.001, 7.002}));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].first, "m1");
  EXPECT_EQ(moves[0].second, (GeoPoint{46.001, 7.002}));
}

TEST_F(UserMarkerMovesTest, AFailingOrMissingMoverIsReported) {
  setUserMarkerMover([](UserMarkerEntry, GeoPoint) -> QCoro::Task<> {
    throw std::runtime_error("store locked");
    co_return;
  });
  const auto failed = failureOf<std::runtime_error>(moveUserMarkerTo(entryNamed("m1"), GeoPoint{}));
  ASSERT_TRUE(failed);
  EXPECT_STREQ(failed->what(), "store locked");

  setUserMarkerMover({});
  EXPECT_TRUE(failureOf<std::logic_error>(moveUserMarkerTo(entryNamed("m1"), GeoPoint{})));
}

}  // namespace
}  // namespace orvane::common
