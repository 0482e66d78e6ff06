#pragma once

#include <QTimer>

#include <chrono>
#include <memory>

namespace orvane::viewfinder {

// One debounced step of the scene loading: the one-shot timer that the
// loader starts (300 ms), if it has one yet, and whether the step has run.
struct DebouncedLoad {
  static constexpr std::chrono::milliseconds kDelay{300};
  std::unique_ptr<QTimer> timer;
  bool done = false;
};

// Stops the task's timer, so its step never runs; a task without one is left as it is.
void cancelDebouncedLoad(DebouncedLoad& task);

}  // namespace orvane::viewfinder
