/*
 * Checks how a follower feeds points to an asynchronous mapping and hands on the answers. While
 * one mapping runs, newer points replace a single pending one, which is mapped next. A cancel or
 * the follower's end drops both the pending point and the answer in flight. Answers need the event
 * loop, so each test submits first and then waits with qWaitFor.
 */
#include "viewfinder/page/map_point_follower.h"

#include <gtest/gtest.h>

#include <QTest>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <memory>
#include <vector>

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

// A mapping that answers on a later turn of the loop, recording its inputs.
struct SlowMapping {
  // Filled when a mapping starts, while answered counts those whose wait is over. Together they
  // tell a point never mapped from one whose answer was dropped.
  std::vector<QPointF> inputs;
  bool fail = false;
  int answered = 0;
  MapPointFollower::Mapping mapping() {
    return [this](QPointF at) -> QCoro::Task<std::optional<common::GeoPoint>> {
      inputs.push_back(at);
      co_await QCoro::sleepFor(1ms);
      ++answered;
      if (fail) throw std::runtime_error("no map");
      co_return common::GeoPoint{at.y(), at.x()};
    };
  }
};

TEST(MapPointFollower, TenQuickPointsMapTheFirstAndTheNewestOnly) {
  SlowMapping slow;
  std::vector<common::GeoPoint> applied;
  MapPointFollower follower(slow.mapping(), [&](const common::GeoPoint& p) { applied.push_back(p); });
  // The loop does not turn between the submits, so point 0 stays in flight while 1 to 8 are each
  // replaced and 9 is left pending.
  for (int i = 0; i < 10; ++i) follower.submit(QPointF(i, 2 * i));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !follower.running(); }, 2000));
  ASSERT_EQ(slow.inputs.size(), 2u);
  EXPECT_EQ(slow.inputs[0], QPointF(0, 0));
  EXPECT_EQ(slow.inputs[1], QPointF(9, 18));
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_EQ(applied[1].longitude, 9);
}

TEST(MapPointFollower, ACancelDropsTheAnswerInFlightAndAFailureIsNoAnswer) {
  SlowMapping slow;
  int applied = 0;
  MapPointFollower follower(slow.mapping(), [&](const common::GeoPoint&) { ++applied; });
  follower.submit(QPointF(1, 1));
  follower.submit(QPointF(2, 2));
  cancelMapPointFollower(follower);
  EXPECT_EQ(follower.generation(), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !follower.running(); }, 2000));
  EXPECT_EQ(slow.inputs.size(), 1u) << "the pending point went with the cancel";
  EXPECT_EQ(applied, 0) << "the answer in flight was dropped";

  slow.fail = true;
  follower.submit(QPointF(3, 3));
  // A failure applies nothing, so the wait watches for the follower to stop running.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !follower.running(); }, 2000));
  EXPECT_EQ(applied, 0);
  slow.fail = false;
  follower.submit(QPointF(4, 4));
  ASSERT_TRUE(QTest::qWaitFor([&] { return applied == 1; }, 2000)) << "a failure does not stop the follower";
}

TEST(MapPointFollower, AnAnswerThatArrivesAfterTheFollowerWentIsDropped) {
  SlowMapping slow;
  int applied = 0;
  auto follower = std::make_unique<MapPointFollower>(slow.mapping(), [&](const common::GeoPoint&) { ++applied; });
  follower->submit(QPointF(1, 1));
  follower->submit(QPointF(2, 2));
  follower.reset();
  // The follower can no longer be asked, so the wait uses the mapping's own count.
  ASSERT_TRUE(QTest::qWaitFor([&] { return slow.answered == 1; }, 2000));
  EXPECT_EQ(applied, 0) << "the owner's apply is not run after the follower went";
  EXPECT_EQ(slow.inputs.size(), 1u) << "nor is the pending point mapped";
}

}  // namespace
}  // namespace orvane::viewfinder
