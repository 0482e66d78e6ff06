/*
 * Runs connect steps with clean-up on failure.
 */
#include "camera/drivers/connect_or_close.h"

#include <exception>

namespace orvane::camera {

QCoro::Task<> connectOrClose(std::weak_ptr<const void> alive, std::function<QCoro::Task<>()> steps,
                             std::function<QCoro::Task<>()> close) {
  // The failure is stored because co_await is not allowed inside a catch handler; if close()
  // itself throws, that error replaces it.
  std::exception_ptr failure;
  try {
    co_await steps();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  if (!alive.expired()) co_await close();
  std::rethrow_exception(failure);
}

}  // namespace orvane::camera
