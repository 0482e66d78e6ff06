#include "platform/ui/animation_clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <exception>

#include "platform/core/frame_scheduler.h"
#include "platform/core/uncaught_error.h"

namespace orvane::platform::ui {
namespace {

AnimationClock*& installedClock() {
  static AnimationClock* clock = nullptr;
  return clock;
}

}  // namespace

AnimationClock& AnimationClock::current() {
  if (AnimationClock* clock = installedClock()) return *clock;
  return FrameClock::instance();
}

AnimationClock* AnimationClock::install(AnimationClock* clock) {
  AnimationClock* previous = installedClock();
  installedClock() = clock;
  return previous;
}

FrameClock& FrameClock::instance() {
  static FrameClock clock;
  return clock;
}

AnimationClock::Time FrameClock::now() const {
  return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now().time_since_epoch());
}

ListenerHandle FrameClock::addTicker(std::function<void()> onFrame) {
  ListenerHandle handle = tickers_.add([onFrame = std::move(onFrame)] {
    invokeReportingErrors(onFrame);
  });
  requestFrame();
  return handle;
}

ListenerHandle FrameClock::callAfter(Time delay, std::function<void()> callback) {
  auto* timer = new QTimer(QCoreApplication::instance());
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, callback = std::move(callback)] {
    timer->deleteLater();
    invokeReportingErrors(callback);
  });
  // Rounded up, so that a call never comes before its time.
  timer->start(std::chrono::ceil<std::chrono::milliseconds>(delay));
  QPointer<QTimer> guard(timer);
  return ListenerHandle([guard] {
    if (guard) {
      guard->stop();
      guard->deleteLater();
    }
  });
}

void FrameClock::requestFrame() {
  if (frameRequested_ || tickers_.empty()) return;
  frameRequested_ = true;
  FrameScheduler::instance().scheduleFrameCallback([this] { runFrame(); });
}

void FrameClock::runFrame() {
  frameRequested_ = false;
  tickers_.notify();
  requestFrame();
}

}  // namespace orvane::platform::ui
