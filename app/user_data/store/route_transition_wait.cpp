#include "user_data/store/route_transition_wait.h"

#include "platform/core/completer.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/route.h"

namespace orvane::user_data {

QCoro::Task<> waitForRouteTransition(platform::ui::Route* route) {
  if (route == nullptr || route->animation().status() != platform::ui::AnimationStatus::forward) co_return;
  platform::Completer<void> ended;
  const auto finish = [ended] {
    if (!ended.isCompleted()) ended.complete();
  };
  // Both registrations live in this frame and end with the wait, whichever
  // fires first; the handles may outlive the route. The limit runs on the
  // animation clock, the clock the transition itself runs on.
  platform::ListenerHandle statusListener =
      route->animation().addStatusListener([finish](platform::ui::AnimationStatus status) {
        if (status != platform::ui::AnimationStatus::forward) finish();
      });
  platform::ListenerHandle limit = platform::ui::AnimationClock::current().callAfter(kRouteTransitionWaitLimit, finish);
  co_await ended;
  statusListener.remove();
  limit.remove();
}

}  // namespace orvane::user_data
