/*
 * Runs the alignment search as a background job with invented solvers in place of a sky and
 * terrain. The result is awaited through hits(), while progress arrives on the test's own loop,
 * which therefore has to be run for it to be seen. Failures and cancellation both come back as an
 * AlignmentSearchRunError and are told apart by kind.
 */
#include "map/overlays/sky_and_alignment/alignment_search_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using testing::runTask;

AlignmentSearchRequest starRequest() {
  AlignmentSearchRequest request;
  request.target = {47.0, 11.0};
  request.date = base::DateTime::utc(2026, 6, 21, 12);
  request.targetKind = AlignmentTarget::sky;
  request.maxAltitude = 20;
  request.skyObject = SkyObjectEntry{AlignmentSkyObjectKind::star, "Vega", 18.6, 38.8, {}};
  return request;
}

// A body that climbs through the day; `gate` holds the search at its first
// step until the test opens it.
AlignmentLineUpSolver climbingBody(std::shared_ptr<std::atomic<bool>> gate = nullptr,
                                   std::shared_ptr<std::atomic<int>> steps = nullptr) {
  // The gate and the counter are shared and captured by value, so they stay alive for as long as
  // the worker's copy of the solver does.
  return {.targetDirectionAt =
              [gate, steps](const AlignmentTargetChoice&, const common::GeoPoint&, std::int64_t t) {
                while (gate && !gate->load()) std::this_thread::yield();
                // Counted after the gate, so a step held there has not been counted yet.
                if (steps) ++*steps;
                // The altitude follows the UTC hour of the day: -4 degrees at midnight, 0 at
                // 04:00, 8 at noon. The body passes the horizon and stays under the request's
                // maximum of 20.
                const double hours = static_cast<double>(t % 86'400'000) / 3'600'000.0;
                return TargetDirection{90, hours - 4, 0.1};
              },
          .lineUpHit = [](const AlignmentSearchRequest&, const AlignmentTargetChoice&, const TargetDirection& d,
                          std::int64_t t) -> std::optional<AlignmentHit> {
            return AlignmentHit{.spot = {47.01, 11.01}, .apparentAltitude = d.altitude, .timeMs = t,
                                .clearsTerrain = true};
          }};
}

TEST(AlignmentSearchRunTest, AnswersTheHitsAndReportsProgressOnTheUiLoop) {
  std::vector<double> progress;
  AlignmentSearchRun run(climbingBody(), starRequest(), [&](double fraction) { progress.push_back(fraction); });
  const std::vector<AlignmentHit> hits = runTask(run.hits());
  EXPECT_FALSE(hits.empty());
  // Progress reports can still be queued when the hits are answered, so the loop runs on until the
  // last one is in, for 30 seconds at most.
  testing::runLoopUntil([&] { return !progress.empty() && progress.back() >= 0.99; }, std::chrono::seconds(30));
  ASSERT_FALSE(progress.empty());
  EXPECT_GE(progress.back(), 0.99);
}

TEST(AlignmentSearchRunTest, ASolverFailureComesBackAsARemoteErrorWithItsText) {
  AlignmentLineUpSolver failing = climbingBody();
  // Thrown on the worker's side; the text has to survive the way back to the caller.
  failing.lineUpHit = [](const AlignmentSearchRequest&, const AlignmentTargetChoice&, const TargetDirection&,
                         std::int64_t) -> std::optional<AlignmentHit> { throw std::runtime_error("no terrain here"); };
  AlignmentSearchRun run(failing, starRequest(), {});
  const auto error = testing::failureOf<AlignmentSearchRunError>(run.hits());
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), AlignmentSearchRunError::Kind::remote);
  EXPECT_STREQ(error->what(), "no terrain here");
}

TEST(AlignmentSearchRunTest, CancellingAnswersAtOnceAndStopsTheWorkerAtItsNextStep) {
  auto gate = std::make_shared<std::atomic<bool>>(false);
  auto steps = std::make_shared<std::atomic<int>>(0);
  int progressCalls = 0;
  // The gate is still closed, so the search cannot get past its first step before the cancel.
  AlignmentSearchRun run(climbingBody(gate, steps), starRequest(), [&](double) { ++progressCalls; });
  run.cancel();
  // Opened only after the cancel; otherwise the worker could take any number of steps first.
  gate->store(true);
  const auto error = testing::failureOf<AlignmentSearchRunError>(run.hits());
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), AlignmentSearchRunError::Kind::cancelled);
  // The condition never holds, so the loop runs the full 100 ms and gives stray progress reports
  // time to show up.
  testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(100));
  // One step is allowed, since the worker may already have been waiting inside it when the cancel
  // came.
  EXPECT_LE(steps->load(), 1) << "the worker goes on after the cancel";
  EXPECT_EQ(progressCalls, 0);
}

}  // namespace
}  // namespace orvane::map
