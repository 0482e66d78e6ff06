/*
 * Runs the alignment search as an asynchronous job over a flat grid and checks it against a direct
 * call of the search core. The tests cover the result, the progress reports and cancelling through
 * a shared token, both before the start and during the run.
 */
#include "planning/alignment/alignment_finder_job.h"

#include <gtest/gtest.h>

#include "support/task_runner.h"

namespace orvane::planning {
namespace {

// All heights are zero, so no relief hides the target. The grid is centred on 46, 8, the target in
// sunrise(), and needs exactly n * n values.
std::shared_ptr<const ElevationValueGrid> plain() {
  const int n = 81;
  return std::make_shared<const ElevationValueGrid>(45.5, 7.3, 46.5, 8.7, n, n, std::vector<float>(n * n, 0.0f));
}

AlignmentSearchRequest sunrise() {
  AlignmentSearchRequest request;
  request.target = {46, 8};
  request.date = base::DateTime::utc(2026, 3, 21, 12);
  request.utcOffsetHours = 1;
  request.targetKind = map::AlignmentTarget::sun;
  request.targetHeight = 300;
  request.maxAltitude = 6;
  request.eyeHeight = 1.6;
  request.horizonDistance = 40'000;
  return request;
}

TEST(AlignmentFinderJob, AnswersTheCoresHitsWithProgressOnTheLoop) {
  std::vector<double> fractions;
  const auto hits = testing::runTask(runAlignmentFinderJob(
      plain(), sunrise(), [&](double f) { fractions.push_back(f); }, std::make_shared<AlignmentRunToken>()));
  EXPECT_EQ(hits.size(), alignmentFinderCore(*plain(), sunrise(), {}).size());
  // Only the numbers of hits are compared, so two empty answers would match; this rules that out.
  EXPECT_FALSE(hits.empty());
  EXPECT_FALSE(fractions.empty());
}

TEST(AlignmentFinderJob, ACancelledTokenFailsAtOnceAndALaterCancelFailsTheRun) {
  auto cancelled = std::make_shared<AlignmentRunToken>();
  cancelled->cancel();
  EXPECT_TRUE(testing::failureOf<AlignmentCancelledError>(runAlignmentFinderJob(plain(), sunrise(), {}, cancelled)));

  auto token = std::make_shared<AlignmentRunToken>();
  int progressAfterCancel = 0;
  auto job = runAlignmentFinderJob(
      plain(), sunrise(),
      [&](double) {
        // The first report finds the token live and cancels it. Any report delivered after that
        // would be counted, and none may be.
        if (token->cancelled()) ++progressAfterCancel;
        token->cancel();
      },
      token);
  EXPECT_TRUE(testing::failureOf<AlignmentCancelledError>(std::move(job)));
  EXPECT_EQ(progressAfterCancel, 0);
}

}  // namespace
}  // namespace orvane::planning
