#include "map/overlays/sky_and_alignment/alignment_search_run.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>
#include <optional>

#include "platform/core/completer.h"

namespace orvane::map {

namespace {

// Thrown inside the worker to leave the search at its next step once the run
// is cancelled.
struct StopSearch {};

}  // namespace

struct AlignmentSearchRun::Shared {
  std::atomic<bool> cancelled{false};
  platform::Completer<std::vector<AlignmentHit>> answer;
  std::function<void(double)> onProgress;  // UI loop only
};

namespace {

// What the worker gets: copies, never shared with the UI loop.
struct Job {
  AlignmentLineUpSolver solver;
  AlignmentSearchRequest request;
  std::function<void(double)> progress;
};

// The worker's answer; the worker catches its own failures so that nothing
// but this value crosses back to the UI loop.
struct JobOutcome {
  std::vector<AlignmentHit> hits;
  std::optional<AlignmentSearchRunError> error;
};

JobOutcome searchInWorker(const Job& job) {
  try {
    return {runAlignmentSearch(job.solver, job.request, job.progress), std::nullopt};
  } catch (const StopSearch&) {
    // cancel() answered already; a run dropped without cancel() answers here.
    return {{}, AlignmentSearchRunError(AlignmentSearchRunError::Kind::cancelled, "the alignment search was cancelled")};
  } catch (const std::exception& error) {
    return {{}, AlignmentSearchRunError(AlignmentSearchRunError::Kind::remote, error.what())};
  } catch (...) {
    return {{}, AlignmentSearchRunError(AlignmentSearchRunError::Kind::remote, "the search failed with an unknown error")};
  }
}

// Runs the job on a pool thread and hands its outcome to the UI loop.
void startJob(std::shared_ptr<AlignmentSearchRun::Shared> shared, std::shared_ptr<const Job> job) {
  QThreadPool::globalInstance()->start([shared = std::move(shared), job = std::move(job)] {
    JobOutcome outcome = searchInWorker(*job);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [shared, outcome = std::move(outcome)]() mutable {
          // Only the first answer counts: a cancellation may have come first.
          if (shared->answer.isCompleted()) return;
          if (outcome.error) {
            shared->answer.completeError(std::make_exception_ptr(*outcome.error));
          } else {
            shared->answer.complete(std::move(outcome.hits));
          }
        },
        Qt::QueuedConnection);
  });
}

}  // namespace

AlignmentSearchRun::AlignmentSearchRun(AlignmentLineUpSolver solver, AlignmentSearchRequest request,
                                       std::function<void(double fraction)> onProgress)
    : shared_(std::make_shared<Shared>()) {
  shared_->onProgress = std::move(onProgress);
  const std::shared_ptr<Shared> shared = shared_;
  // The cancel flag is read at every step, where the search asks the sky for
  // the body's direction, so a cancelled run stops within one step.
  AlignmentLineUpSolver guarded = solver;
  guarded.targetDirectionAt = [shared, direction = solver.targetDirectionAt](
                                  const AlignmentTargetChoice& choice, const common::GeoPoint& point,
                                  std::int64_t timeMs) {
    if (shared->cancelled.load()) throw StopSearch{};
    return direction(choice, point, timeMs);
  };
  const auto progress = [shared](double fraction) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [shared, fraction] {
          if (!shared->cancelled.load() && !shared->answer.isCompleted() && shared->onProgress) {
            shared->onProgress(fraction);
          }
        },
        Qt::QueuedConnection);
  };
  auto job = std::make_shared<const Job>(Job{std::move(guarded), std::move(request), progress});
  startJob(shared_, std::move(job));
}

AlignmentSearchRun::~AlignmentSearchRun() { shared_->cancelled.store(true); }

QCoro::Task<std::vector<AlignmentHit>> AlignmentSearchRun::hits() {
  const std::shared_ptr<Shared> shared = shared_;
  co_return co_await shared->answer;
}

void AlignmentSearchRun::cancel() {
  if (shared_->answer.isCompleted()) return;
  shared_->cancelled.store(true);
  shared_->answer.completeError(std::make_exception_ptr(
      AlignmentSearchRunError(AlignmentSearchRunError::Kind::cancelled, "the alignment search was cancelled")));
}

}  // namespace orvane::map
