#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

namespace orvane::viewfinder {

// Thrown by work that stopped because its load was cancelled; the load's
// failure handlers ignore it.
class SceneLoadCancelled : public std::runtime_error {
 public:
  SceneLoadCancelled() : std::runtime_error("Scene load cancelled") {}
};

// The cancellation of one scene load: a flag and the callbacks that stop its
// workers. One thread (the UI loop) uses it.
class LoadCancelToken {
 public:
  bool cancelled() const { return cancelled_; }
  // Sets the flag and runs each callback once, in the order they were added;
  // a second cancel does nothing.
  void cancel();
  // Runs at once when the token is already cancelled.
  void onCancel(std::function<void()> callback);
  // Throws SceneLoadCancelled once cancelled.
  void throwIfCancelled() const;

 private:
  bool cancelled_ = false;
  std::vector<std::function<void()>> callbacks_;
};

}  // namespace orvane::viewfinder
