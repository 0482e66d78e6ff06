#include "root/startup/community_to_home.h"

#include <utility>

#include "community/feedback/feedback_push_service.h"
#include "community/feedback/ui/push_tap_actions.h"
#include "home/page/ports.h"

namespace orvane::root {

void connectCommunityToHome() {
  home::homePushTapPort.fill({
      .openFeedbackReply = [](QWidget* context, community::FeedbackPushMessage message) {
        return community::openFeedbackReplyFromPush(context, std::move(message));
      },
      .openAppUpdate = [](QWidget* context, community::FeedbackPushMessage message) {
        return community::openAppUpdateFromPush(context, std::move(message), community::feedbackPushService().harmonyOs());
      },
  });
}

}  // namespace orvane::root
