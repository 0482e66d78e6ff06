#include "platform/core/frame_scheduler.h"

#include <QCoreApplication>
#include <QTimer>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/core/uncaught_error.h"
#include "platform/core/thread_affinity.h"

namespace orvane::platform {

FrameScheduler& FrameScheduler::instance() {
  static FrameScheduler scheduler;
  return scheduler;
}

QTimer& FrameScheduler::timer() {
  if (!timer_) {
    timer_ = new QTimer(QCoreApplication::instance());
    timer_->setSingleShot(true);
    timer_->setInterval(kFrameInterval);
    // A frame callback that spins a nested loop (a modal dialog) must not see a
    // second frame start inside it; the request waits one more interval.
    QObject::connect(timer_, &QTimer::timeout, [this] {
      if (inFrame_) {
        timer_->start();
      } else {
        pumpFrame();
      }
    });
  }
  return *timer_;
}

void FrameScheduler::scheduleFrame() {
  requireUiThread("FrameScheduler::scheduleFrame");
  QTimer& t = timer();
  if (!t.isActive()) t.start();
}

int FrameScheduler::scheduleFrameCallback(std::function<void()> callback) {
  requireUiThread("FrameScheduler::scheduleFrameCallback");
  const int id = nextCallbackId_++;
  frameCallbacks_.emplace(id, std::move(callback));
  scheduleFrame();
  return id;
}

void FrameScheduler::cancelFrameCallback(int id) {
  requireUiThread("FrameScheduler::cancelFrameCallback");
  frameCallbacks_.erase(id);
  runningCallbacks_.erase(id);
}

void FrameScheduler::addPostFrameCallback(std::function<void()> callback) {
  requireUiThread("FrameScheduler::addPostFrameCallback");
  postFrameCallbacks_.push_back(std::move(callback));
}

ListenerHandle FrameScheduler::addPersistentFrameCallback(std::function<void()> callback) {
  requireUiThread("FrameScheduler::addPersistentFrameCallback");
  return persistentCallbacks_.add([callback = std::move(callback)] { invokeReportingErrors(callback); });
}

void FrameScheduler::pumpFrame() {
  requireUiThread("FrameScheduler::pumpFrame");
  if (inFrame_) throw std::logic_error("FrameScheduler::pumpFrame called inside a frame");
  if (timer_) timer_->stop();
  // Taking the lists before anything runs sends whatever the callbacks
  // register to the next frame.
  runningCallbacks_ = std::exchange(frameCallbacks_, {});
  std::vector<std::function<void()>> postFrame = std::exchange(postFrameCallbacks_, {});
  inFrame_ = true;
  ++frameCount_;
  while (!runningCallbacks_.empty()) {
    auto first = runningCallbacks_.begin();
    std::function<void()> callback = std::move(first->second);
    runningCallbacks_.erase(first);
    invokeReportingErrors(callback);
  }
  persistentCallbacks_.notify();
  for (const auto& callback : postFrame) invokeReportingErrors(callback);
  inFrame_ = false;
}

bool FrameScheduler::hasScheduledFrame() const {
  requireUiThread("FrameScheduler::hasScheduledFrame");
  return timer_ && timer_->isActive();
}

std::uint64_t FrameScheduler::frameCount() const { return frameCount_; }

}  // namespace orvane::platform
