#include "root/startup/install_model_review.h"

#include "community/feedback/ui/routes.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "user_data/reminders/ports.h"

namespace orvane::root {

void installModelReviewPorts() {
  // Push notices stay off on the desktop, so only the page opener is given;
  // the kinds' switches keep answering that push is not supported.
  user_data::notificationFeedbackPort.fill({.openSubmittedModels = [](QWidget* context) {
    platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
    if (navigator != nullptr) platform::runDetached(navigator->pushNamed(community::kModelSubmissionsRoute));
  }});
}

}  // namespace orvane::root
