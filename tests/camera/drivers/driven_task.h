#pragma once

#include <QCoreApplication>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::testing {

// Runs a driver's task to its end while moving the camera clock on in small
// steps, so its pauses and retries pass without the test sleeping. Answers
// its result or throws its error; a task still running after `limit` of
// clock time is a test failure.
template <typename T>
T driveTask(ManualCameraClock& clock, QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(60),
            std::chrono::milliseconds step = std::chrono::milliseconds(1)) {
  auto outcome = std::make_shared<detail::TaskOutcome<T>>();
  detail::captureOutcome(std::move(task), outcome);
  for (auto passed = std::chrono::milliseconds(0); !outcome->done && passed <= limit; passed += step) {
    QCoreApplication::processEvents();
    if (!outcome->done) clock.advance(step);
  }
  if (!outcome->done) throw std::runtime_error("the driver's task did not finish");
  if (outcome->error) std::rethrow_exception(outcome->error);
  if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}

// The error of type E the task fails with, or none (and a test failure).
template <typename E, typename T>
std::optional<E> driveFailure(ManualCameraClock& clock, QCoro::Task<T> task) {
  try {
    driveTask(clock, std::move(task));
  } catch (const E& error) {
    return error;
  }
  ADD_FAILURE() << "the task did not fail";
  return std::nullopt;
}

}  // namespace orvane::testing
