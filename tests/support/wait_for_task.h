#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include <qcoro/qcorotask.h>

#include "support/async_test_helpers.h"

namespace orvane::testing {

namespace detail {

template <typename T>
struct TaskOutcome {
  std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
  std::exception_ptr error;
  bool done = false;
};

// Owns the task and the outcome, so that a task outliving a failed wait
// touches nothing of the test's stack.
template <typename T>
QCoro::Task<> collectOutcome(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      outcome->value.emplace();
    } else {
      outcome->value.emplace(co_await task);
    }
  } catch (...) {
    outcome->error = std::current_exception();
  }
  outcome->done = true;
}

}  // namespace detail

// Runs the Qt event loop until `task` ends and returns its result or rethrows
// its exception (QCoro::waitFor of QCoro 0.8 never returns when the task
// throws). Throws std::runtime_error when `limit` passes first.
template <typename T>
T waitForTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  auto outcome = std::make_shared<detail::TaskOutcome<T>>();
  detail::collectOutcome(std::move(task), outcome);
  if (!runLoopUntil([&] { return outcome->done; }, limit)) {
    throw std::runtime_error("the task did not end within " + std::to_string(limit.count()) + " ms");
  }
  if (outcome->error) std::rethrow_exception(outcome->error);
  if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}

}  // namespace orvane::testing
