/*
 * Routes stray exceptions to one replaceable handler kept in a mutex-guarded slot. Without a
 * handler, or when the handler itself throws, the error becomes a log line with the text from
 * describeError.
 */
#include "platform/core/uncaught_error.h"

#include <mutex>

#include "platform/core/log.h"

namespace orvane::platform {
namespace {

std::mutex& handlerMutex() {
  static std::mutex m;
  return m;
}

UncaughtErrorHandler& handlerSlot() {
  static UncaughtErrorHandler handler;
  return handler;
}

}  // namespace

UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler) {
  std::lock_guard lock(handlerMutex());
  UncaughtErrorHandler previous = std::move(handlerSlot());
  handlerSlot() = std::move(handler);
  return previous;
}

void reportUncaughtError(std::exception_ptr error) {
  UncaughtErrorHandler handler;
  {
    std::lock_guard lock(handlerMutex());
    // The copy is called after the lock is released, so a handler can call setUncaughtErrorHandler
    // without deadlocking, and a swap meanwhile cannot destroy the function being run.
    handler = handlerSlot();
  }
  if (!handler) {
    logLine("Uncaught error: " + describeError(error));
    return;
  }
  try {
    handler(error);
  } catch (...) {
    logLine("Uncaught error in the error handler: " + describeError(std::current_exception()));
  }
}

std::string describeError(const std::exception_ptr& error) {
  if (!error) return "no error";
  try {
    // An exception_ptr gives no direct access to its exception, so it is rethrown to be caught by
    // type.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace orvane::platform
