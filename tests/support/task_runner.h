#pragma once

#include <QCoro/QCoroTask>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

#include "support/async_test_helpers.h"

namespace orvane::testing {

namespace detail {

template <typename T>
struct TaskOutcome {
  bool done = false;
  std::exception_ptr error;
  std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
};

template <typename T>
QCoro::Task<> captureOutcome(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
    } else {
      outcome->value.emplace(co_await task);
    }
  } catch (...) {
    outcome->error = std::current_exception();
  }
  outcome->done = true;
}

}  // namespace detail

// Runs the Qt loop until the task ends; answers its result or throws its
// exception, and throws std::runtime_error when it is not done within `limit`.
// (QCoro::waitFor never returns when the task throws.)
template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  auto outcome = std::make_shared<detail::TaskOutcome<T>>();
  detail::captureOutcome(std::move(task), outcome);
  if (!runLoopUntil([&] { return outcome->done; }, limit)) {
    throw std::runtime_error("the task did not finish in time");
  }
  if (outcome->error) std::rethrow_exception(outcome->error);
  if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}

// The error of type E the task fails with; none, and a test failure, when it
// succeeds. Other exceptions pass through.
template <typename E, typename T>
std::optional<E> failureOf(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  try {
    runTask(std::move(task), limit);
    ADD_FAILURE() << "expected the task to fail";
  } catch (const E& error) {
    return error;
  }
  return std::nullopt;
}

}  // namespace orvane::testing
