#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace orvane::platform {

// Where asynchronous errors end that nothing awaited: a throwing microtask,
// frame callback, listener or fire-and-forget task. Start-up installs the
// application's handler; until then the error is logged as "Uncaught error: ...".
using UncaughtErrorHandler = std::function<void(std::exception_ptr)>;

// Installs the handler and returns the previous one (empty for the default).
UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler);

// Passes the error to the installed handler. Never throws: a handler that
// throws itself is logged and swallowed so the loop keeps running.
void reportUncaughtError(std::exception_ptr error);

// Calls `callback` with `args`; an exception it throws goes to
// reportUncaughtError instead of the caller, so that one failing listener or
// callback does not stop the others or the loop.
template <typename Callback, typename... Args>
void invokeReportingErrors(Callback&& callback, Args&&... args) noexcept {
  try {
    std::invoke(std::forward<Callback>(callback), std::forward<Args>(args)...);
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}

// The text of an exception for log lines: what() of a std::exception, else
// "unknown error".
std::string describeError(const std::exception_ptr& error);

}  // namespace orvane::platform
