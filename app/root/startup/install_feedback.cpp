#include "root/startup/install_feedback.h"

#include <utility>

#include "community/feedback/feedback_listing.h"
#include "platform/core/async.h"
#include "root/callbacks/feedback_identity.h"

namespace orvane::root {

void installFeedbackPorts() {
  // Feedback messages name the application and the system they come from.
  platform::runDetached([]() -> QCoro::Task<> {
    QCoro::Task<community::FeedbackIdentity> reading = feedbackIdentity();
    community::FeedbackIdentity identity = co_await std::move(reading);
    community::setFeedbackAuthorIdentityOverride(std::move(identity));
  }());
}

}  // namespace orvane::root
