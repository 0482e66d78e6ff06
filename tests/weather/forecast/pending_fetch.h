#pragma once

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

#include "base/date_time.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather::testing {

// A forecast request that the test answers when it likes.
struct PendingFetch {
  std::optional<base::DateTime> start, end;  // archive requests only
  bool force = false;
  std::optional<PointForecast> result;
  std::exception_ptr error;
  std::coroutine_handle<> waiter;  // the fetch waiting for the answer

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) noexcept { waiter = handle; }
  void await_resume() const noexcept {}
};

// The fetch's answer once the test gives it: the result, or the error thrown.
inline QCoro::Task<PointForecast> awaitAnswer(std::shared_ptr<PendingFetch> pending) {
  co_await *pending;
  if (pending->error) std::rethrow_exception(pending->error);
  co_return *pending->result;
}

}  // namespace orvane::weather::testing
