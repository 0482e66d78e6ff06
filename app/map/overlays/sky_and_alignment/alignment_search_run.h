#pragma once

#include <qcoro/qcorotask.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "map/overlays/sky_and_alignment/core/alignment_line_up_search.h"

namespace orvane::map {

// Why a line-up search run gave no hits list.
class AlignmentSearchRunError : public std::runtime_error {
 public:
  enum class Kind {
    cancelled,  // the run was cancelled before it answered
    remote,     // the search failed in its worker; what() is the worker's error text
  };
  AlignmentSearchRunError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// One line-up search in a background worker. The solver and the request are
// copied into the worker, which shares nothing with the UI loop but the
// progress and the answer; progress (0..1, at most once per whole per cent)
// reaches `onProgress` on the UI loop while the run is current.
class AlignmentSearchRun {
 public:
  AlignmentSearchRun(AlignmentLineUpSolver solver, AlignmentSearchRequest request,
                     std::function<void(double fraction)> onProgress);
  ~AlignmentSearchRun();
  AlignmentSearchRun(const AlignmentSearchRun&) = delete;
  AlignmentSearchRun& operator=(const AlignmentSearchRun&) = delete;

  // The hits, or AlignmentSearchRunError: remote with the worker's error
  // text, cancelled once cancel() came first. Awaited once.
  QCoro::Task<std::vector<AlignmentHit>> hits();

  // Answers the waiting caller with the cancellation at once and stops the
  // worker at its next step; nothing it sends later is delivered. A run that
  // already answered is left as it is.
  void cancel();

  // The state the run shares with its worker task (defined in the .cpp).
  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace orvane::map
