#include "platform/core/microtask_queue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <deque>
#include <exception>
#include <utility>

#include "platform/core/uncaught_error.h"
#include "platform/core/thread_affinity.h"

namespace orvane::platform {
namespace {

struct MicrotaskQueue {
  std::deque<std::function<void()>> tasks;
  // A drain event is waiting in the loop; later microtasks ride on it.
  bool drainPosted = false;
  bool draining = false;
};

// Only touched on the UI thread (every entry point checks), so no lock.
MicrotaskQueue& queue() {
  static MicrotaskQueue q;
  return q;
}

}  // namespace

void scheduleMicrotask(std::function<void()> task) {
  requireUiThread("scheduleMicrotask");
  auto& q = queue();
  q.tasks.push_back(std::move(task));
  if (q.drainPosted || q.draining) return;
  q.drainPosted = true;
  // The application object lives as long as the loop, and events posted to it
  // are dropped with it, so the drain never outlives the queue's thread.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] {
        queue().drainPosted = false;
        drainMicrotasks();
      },
      Qt::QueuedConnection);
}

void drainMicrotasks() {
  requireUiThread("drainMicrotasks");
  auto& q = queue();
  if (q.draining) return;
  q.draining = true;
  while (!q.tasks.empty()) {
    std::function<void()> task = std::move(q.tasks.front());
    q.tasks.pop_front();
    invokeReportingErrors(task);
  }
  q.draining = false;
}

}  // namespace orvane::platform
