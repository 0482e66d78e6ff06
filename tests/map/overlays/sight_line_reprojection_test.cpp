/*
 * Steps a sight line reprojection through its states with every outside influence under the test's
 * control: the pins, the view's answers, its visibility and the time. A run asks for the camera
 * pin, then for the scene pin, and announces the line only when both have a point. If one is
 * missing, the line is cleared and a retry is set for 500 ms later. Requests cancel a waiting
 * retry, and those made during a run are merged into one follow-up run.
 */
#include "map/overlays/sight_line_reprojection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/completer.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using Answer = platform::Completer<std::optional<QPointF>>;

// A reprojection whose view answers by hand: every question waits in `asked`
// until the test completes it.
struct Fixture {
  // The hooks capture this fixture's address, so a fixture has to stay where it was built and is
  // never copied or moved.
  Fixture() {
    reprojection = std::make_unique<SightLineReprojection>(SightLineReprojection::Hooks{
        .displayPoints = [this] { return std::pair{camera, scene}; },
        .project = [this](common::GeoPoint point) -> QCoro::Task<std::optional<QPointF>> {
          // The completer is kept twice, here and in `asked`, and completing the stored copy
          // resumes this coroutine. Nothing captured is used after the wait, because by then the
          // reprojection and its hooks may be gone.
          Answer answer;
          asked.push_back({point, answer});
          co_return co_await answer;
        },
        .shown = [this] { return shown; },
        .projected = [this] { ++projected; },
        .cleared = [this] { ++cleared; },
    });
  }
  // Answers the oldest open question.
  void answer(std::optional<QPointF> point) {
    for (auto& question : asked) {
      if (!question.second.isCompleted()) {
        question.second.complete(point);
        // Leaves the loop at once: completing an answer can resume the run, which adds its next
        // question to `asked` and may move the vector's elements under the loop.
        return;
      }
    }
    // FAIL leaves only this helper; the calling test runs on with the failure recorded.
    FAIL() << "no open question";
  }
  int open() const {
    int count = 0;
    for (const auto& question : asked) count += question.second.isCompleted() ? 0 : 1;
    return count;
  }

  // Retries run on this clock, so tests step over the 500 ms without waiting. Declared first, it
  // is destroyed last, after the reprojection that uses it.
  platform::ui::ManualAnimationClock clock;
  std::optional<common::GeoPoint> camera = common::GeoPoint{46.0, 7.5};
  std::optional<common::GeoPoint> scene = common::GeoPoint{46.03, 7.56};
  bool shown = true;
  int projected = 0;
  int cleared = 0;
  std::vector<std::pair<common::GeoPoint, Answer>> asked;
  // Declared last so that it is destroyed first, while the members its hooks refer to still exist.
  std::unique_ptr<SightLineReprojection> reprojection;
};

TEST(SightLineReprojection, StoresBothPinsAndLaysTheLineOut) {
  Fixture f;
  f.reprojection->request();
  // The pins are asked one after the other: the scene question does not exist until the camera has
  // its answer.
  ASSERT_EQ(f.asked.size(), 1u);
  EXPECT_EQ(f.asked[0].first, (common::GeoPoint{46.0, 7.5}));
  EXPECT_TRUE(f.reprojection->inFlight());
  f.answer(QPointF(10, 20));
  ASSERT_EQ(f.asked.size(), 2u);
  EXPECT_EQ(f.asked[1].first, (common::GeoPoint{46.03, 7.56}));
  // Half a line is not announced; the callback waits for the second point.
  EXPECT_EQ(f.projected, 0);
  f.answer(QPointF(300, 40));
  EXPECT_FALSE(f.reprojection->inFlight());
  EXPECT_EQ(f.reprojection->cameraPoint(), QPointF(10, 20));
  EXPECT_EQ(f.reprojection->scenePoint(), QPointF(300, 40));
  EXPECT_EQ(f.projected, 1);
  EXPECT_FALSE(f.reprojection->retryPending());
}

TEST(SightLineReprojection, WithoutAnAttachedViewTheLineStaysEmptyAndAsksAgainEvery500Ms) {
  Fixture f;
  f.reprojection->request();
  f.answer(std::nullopt);
  f.answer(std::nullopt);
  // One clear for the whole run, not one for each missing pin.
  EXPECT_EQ(f.cleared, 1);
  EXPECT_FALSE(f.reprojection->cameraPoint());
  EXPECT_TRUE(f.reprojection->retryPending());
  // At 499 ms nothing has been asked beyond the first two questions; the next millisecond brings
  // the third, which opens the second run.
  f.clock.advance(499ms);
  EXPECT_EQ(f.asked.size(), 2u);
  f.clock.advance(1ms);
  ASSERT_EQ(f.asked.size(), 3u);
  // Only one pin answered: still no line, and another retry.
  f.answer(QPointF(1, 2));
  f.answer(std::nullopt);
  EXPECT_EQ(f.cleared, 2);
  // The camera's point did arrive, but it is not kept without the scene's.
  EXPECT_FALSE(f.reprojection->cameraPoint());
  f.clock.advance(500ms);
  ASSERT_EQ(f.asked.size(), 5u);
  // The view is attached now.
  f.answer(QPointF(1, 2));
  f.answer(QPointF(3, 4));
  EXPECT_EQ(f.projected, 1);
  EXPECT_FALSE(f.reprojection->retryPending());
  // Three runs of two questions make six. Two more seconds add none, so a successful run sets no
  // retry.
  f.clock.advance(2s);
  EXPECT_EQ(f.asked.size(), 6u);
}

TEST(SightLineReprojection, ARequestCancelsTheRetry) {
  Fixture f;
  f.reprojection->request();
  f.answer(std::nullopt);
  f.answer(std::nullopt);
  ASSERT_TRUE(f.reprojection->retryPending());
  f.clock.advance(300ms);
  f.reprojection->request();
  EXPECT_FALSE(f.reprojection->retryPending());
  ASSERT_EQ(f.asked.size(), 3u);
  f.answer(QPointF(1, 2));
  f.answer(QPointF(3, 4));
  // The old retry was due 200 ms after the second request. Passing that moment with still four
  // questions shows it was cancelled, not merely delayed.
  f.clock.advance(1s);
  EXPECT_EQ(f.asked.size(), 4u);
}

TEST(SightLineReprojection, ARequestWhileOneIsUnderWayRunsOnceAfterItWithTheNewPins) {
  Fixture f;
  f.reprojection->request();
  // The pin moves while its old position is being asked about, and the two requests that follow
  // count as one.
  f.camera = common::GeoPoint{46.1, 7.6};
  f.reprojection->request();
  f.reprojection->request();
  EXPECT_EQ(f.asked.size(), 1u);
  f.answer(QPointF(10, 20));
  f.answer(QPointF(30, 40));
  // The first run still finishes and shows the old pins; the follow-up then starts at once and
  // reads the pins anew.
  EXPECT_EQ(f.projected, 1);
  ASSERT_EQ(f.asked.size(), 3u);
  EXPECT_EQ(f.asked[2].first, (common::GeoPoint{46.1, 7.6}));
  f.answer(QPointF(11, 21));
  f.answer(QPointF(30, 40));
  EXPECT_EQ(f.projected, 2);
  EXPECT_EQ(f.reprojection->cameraPoint(), QPointF(11, 21));
  EXPECT_EQ(f.asked.size(), 4u);
}

TEST(SightLineReprojection, APinThatGoesClearsTheLineAndDropsTheAnswerUnderWay) {
  Fixture f;
  f.reprojection->request();
  f.answer(QPointF(10, 20));
  f.answer(QPointF(30, 40));
  ASSERT_TRUE(f.reprojection->cameraPoint());
  // Starts a second run while both pins are there, so that the scene pin goes in the middle of it.
  f.reprojection->request();
  f.scene.reset();
  f.reprojection->request();
  // The clear happens within the request and does not wait for the run under way.
  EXPECT_EQ(f.cleared, 1);
  EXPECT_FALSE(f.reprojection->cameraPoint());
  EXPECT_FALSE(f.reprojection->scenePoint());
  f.answer(QPointF(50, 60));
  // The old run still asks its second question, so this answer finds one open. Both points are
  // then dropped, and the count of announced lines stays at 1.
  f.answer(QPointF(70, 80));
  EXPECT_FALSE(f.reprojection->cameraPoint());
  EXPECT_EQ(f.projected, 1);
  EXPECT_EQ(f.open(), 0);
}

TEST(SightLineReprojection, AnAnswerForAHiddenViewOrAGoneStateIsDropped) {
  {
    Fixture f;
    f.reprojection->request();
    // Hidden after the question was asked. Missing answers would normally clear the line and set a
    // retry, but for a hidden view they do neither.
    f.shown = false;
    f.answer(std::nullopt);
    f.answer(std::nullopt);
    EXPECT_EQ(f.cleared, 0);
    EXPECT_FALSE(f.reprojection->retryPending());
    EXPECT_FALSE(f.reprojection->inFlight());
  }
  {
    Fixture f;
    f.reprojection->request();
    // Destroyed between question and answer: the late answer must not lead to a question about the
    // second pin.
    f.reprojection.reset();
    f.answer(QPointF(1, 2));
    EXPECT_EQ(f.asked.size(), 1u);
    EXPECT_EQ(f.projected, 0);
  }
  {
    // The retry of a state that is gone never fires.
    Fixture f;
    f.reprojection->request();
    f.answer(std::nullopt);
    f.answer(std::nullopt);
    f.reprojection.reset();
    f.clock.advance(1s);
    EXPECT_EQ(f.asked.size(), 2u);
  }
}

}  // namespace
}  // namespace orvane::map
