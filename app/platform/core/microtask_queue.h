#pragma once

#include <functional>

namespace orvane::platform {

// Microtasks: short jobs that run after the current event of the UI loop and
// before the loop handles the next one it had already queued. The queue is
// first-in first-out and is drained by one posted event; a microtask scheduled
// while the queue drains runs in the same drain, after those already queued.
// A microtask that throws is passed to reportUncaughtError and the drain goes on.
// Microtasks never run inside another microtask: a drain requested from within
// one (drainMicrotasks, a nested event loop) leaves the work to the running drain.
//
// Both functions belong to the UI thread and throw std::logic_error elsewhere:
// work from another thread reaches the loop through QMetaObject::invokeMethod.

// Appends `task` to the queue and makes sure a drain is posted.
void scheduleMicrotask(std::function<void()> task);

// Runs every queued microtask now (tests, and code that must not wait for the
// loop). Does nothing when called from inside a microtask.
void drainMicrotasks();

}  // namespace orvane::platform
