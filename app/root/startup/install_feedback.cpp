#include "root/startup/install_feedback.h"

#include <utility>

#include "community/feedback/feedback_listing.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "home/rail/ports.h"
#include "platform/core/async.h"
#include "root/callbacks/feedback_identity.h"

namespace orvane::root {

void installFeedbackPorts() {
  // The reply tracker's total is the badge of the home menu button and the
  // menu's community entry.
  home::HomeRailPort rail = home::homeRailPort.get();
  rail.feedbackUnreadCount = [] { return &community::replyTracker().totalUnread(); };
  home::homeRailPort.fill(std::move(rail));
  // Feedback messages name the application and the system they come from.
  platform::runDetached([]() -> QCoro::Task<> {
    QCoro::Task<community::FeedbackIdentity> reading = feedbackIdentity();
    community::FeedbackIdentity identity = co_await std::move(reading);
    community::setFeedbackAuthorIdentityOverride(std::move(identity));
  }());
}

}  // namespace orvane::root
