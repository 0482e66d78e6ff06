#pragma once

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather::testing {

// A forecast request that the test answers when it likes.
struct PendingFetch {
  bool force = false;
  std::optional<PointForecast> result;
  std::exception_ptr error;
  std::coroutine_handle<> waiter;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) noexcept { waiter = handle; }
  void await_resume() const noexcept {}
};

// The forecast the test hands to `pending`, or its error.
inline QCoro::Task<PointForecast> awaitAnswer(std::shared_ptr<PendingFetch> pending) {
  co_await *pending;
  if (pending->error) std::rethrow_exception(pending->error);
  co_return *pending->result;
}

}  // namespace orvane::weather::testing
