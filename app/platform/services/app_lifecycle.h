#pragma once

#include <functional>
#include <optional>

#include "platform/core/listener_handle.h"

namespace orvane::platform::services {

// Where the application stands in its lifecycle: shown and focused
// (resumed), shown without focus (inactive), not shown (hidden), suspended by
// the system (paused), or without a view (detached).
enum class AppLifecycleState { detached, resumed, inactive, hidden, paused };

// The application's lifecycle state and its observers, fed by the window
// system's application state. One instance for the process; UI thread only.
class AppLifecycle {
 public:
  static AppLifecycle& instance();

  // The last state reported; none before the first.
  std::optional<AppLifecycleState> state() const { return state_; }

  // Calls `observer` with every new state until the handle is removed.
  ListenerHandle addObserver(std::function<void(AppLifecycleState)> observer);

  // Records a new state and tells the observers (a repeat of the current
  // state tells nobody).
  void report(AppLifecycleState state);

 private:
  AppLifecycle();
  std::optional<AppLifecycleState> state_;
  ListenerList<AppLifecycleState> observers_;
};

}  // namespace orvane::platform::services
