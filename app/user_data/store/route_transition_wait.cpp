#include "user_data/store/route_transition_wait.h"

#include <QTimer>

#include "platform/core/completer.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "platform/ui/route.h"

namespace orvane::user_data {

QCoro::Task<> waitForRouteTransition(platform::ui::Route* route) {
  if (route == nullptr || route->animation().status() != platform::ui::AnimationStatus::forward) co_return;
  platform::Completer<void> ended;
  const auto finish = [ended] {
    if (!ended.isCompleted()) ended.complete();
  };
  // Both the listener and the timer live in this frame, so both are gone once
  // the wait ends either way; the handle may outlive the route.
  platform::ListenerHandle listener =
      route->animation().addStatusListener([finish](platform::ui::AnimationStatus) { finish(); });
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, finish);
  timer.start(kRouteTransitionWaitLimit);
  co_await ended;
  listener.remove();
}

}  // namespace orvane::user_data
