/*
 * Swaps in a handler for uncaught errors that appends each one to a list under a mutex, and puts
 * the previous handler back on destruction. The handler holds a pointer to this object, which is
 * why copying is deleted. Nested captures must end in reverse order of their creation, so that
 * each puts back the right handler.
 */
#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/uncaught_error.h"

namespace orvane::testing {

// Collects the errors passed to reportUncaughtError while it lives.
class UncaughtErrorCapture {
 public:
  UncaughtErrorCapture() {
    previous_ = platform::setUncaughtErrorHandler([this](std::exception_ptr error) {
      std::lock_guard lock(mutex_);
      errors_.push_back(std::move(error));
    });
  }
  ~UncaughtErrorCapture() { platform::setUncaughtErrorHandler(std::move(previous_)); }
  UncaughtErrorCapture(const UncaughtErrorCapture&) = delete;
  UncaughtErrorCapture& operator=(const UncaughtErrorCapture&) = delete;

  std::vector<std::exception_ptr> errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
  }
  // describeError of each collected error, in order.
  std::vector<std::string> messages() const {
    // errors() returns a copy made under the lock, so describeError runs with the mutex free.
    std::vector<std::string> out;
    for (const auto& error : errors()) out.push_back(platform::describeError(error));
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::exception_ptr> errors_;
  platform::UncaughtErrorHandler previous_;
};

}  // namespace orvane::testing
