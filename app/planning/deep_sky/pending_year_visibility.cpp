/*
 * Lets concurrent requests for one key share a single coroutine run: the first caller starts the
 * work, later ones park a completer in its joiners and resume with the same result or exception.
 */
#include "planning/deep_sky/pending_year_visibility.h"

#include <exception>

namespace orvane::planning {

QCoro::Task<YearVisibilityPtr> PendingYearVisibility::join(std::string key, Start start) {
  if (const auto running = running_.find(key); running != running_.end()) {
    const platform::Completer<YearVisibilityPtr> joiner;
    running->second->joiners.push_back(joiner);
    co_return co_await joiner;
  }
  const auto running = std::make_shared<Running>();
  running_.emplace(key, running);
  YearVisibilityPtr result;
  std::exception_ptr failure;
  try {
    result = co_await start();
  } catch (...) {
    failure = std::current_exception();  // passed to every request below
  }
  // The identity test spares an entry that belongs to another run; erasing before the loop lets a
  // resumed caller that asks again start afresh.
  if (const auto entry = running_.find(key); entry != running_.end() && entry->second == running) running_.erase(entry);
  for (const auto& joiner : running->joiners) {
    if (failure) {
      joiner.completeError(failure);
    } else {
      joiner.complete(result);
    }
  }
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

PendingYearVisibility& pendingYearVisibility() {
  static PendingYearVisibility pending;
  return pending;
}

}  // namespace orvane::planning
