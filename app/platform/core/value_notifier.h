#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "platform/core/uncaught_error.h"

namespace orvane::platform {

// Holds one value and tells its listeners when it changes. Listeners run
// synchronously in registration order; one removed during a notification is
// skipped, one added during it waits for the next. A listener that throws is
// passed to reportUncaughtError and the others still run, so one faulty view
// cannot keep the rest from updating. Used on the UI thread.
template <typename T>
class ValueNotifier : public Listenable {
 public:
  explicit ValueNotifier(T value = T{}) : value_(std::move(value)) {}
  ValueNotifier(const ValueNotifier&) = delete;
  ValueNotifier& operator=(const ValueNotifier&) = delete;

  const T& value() const { return value_; }

  // Stores `value` and notifies, unless it equals the current value (operator!=).
  void setValue(T value) {
    if (!(value_ != value)) return;
    value_ = std::move(value);
    notifyListeners();
  }

  // Registers `listener`; the handle removes it.
  ListenerHandle addListener(std::function<void()> listener) override {
    return listeners_.add([listener = std::move(listener)] {
      invokeReportingErrors(listener);
    });
  }

  // Notifies every listener whether or not the value changed (when data the
  // value refers to changed, or to force a refresh).
  void notifyListeners() { listeners_.notify(); }

  bool hasListeners() const { return !listeners_.empty(); }

 private:
  T value_;
  ListenerList<> listeners_;
};

}  // namespace orvane::platform
