#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

#include "common/state/core/port_registry.h"
#include "user_data/reminders/core/notification_kind.h"

class QWidget;

namespace orvane::user_data {

// What the notification settings page needs of the feedback service, which
// owns the push registration of replies, discussions, model reviews and app
// updates. While a member is empty the service does not support push
// notices: its kinds read off and switching them answers false.
struct NotificationFeedbackPort {
  // feedbackReply, followedDiscussion: whether the kind is on.
  std::function<bool(NotificationKind kind)> feedbackReplyEnabled{};
  // feedbackReply, followedDiscussion: switches the kind; true when it took effect.
  std::function<QCoro::Task<bool>(NotificationKind kind, bool on)> setFeedbackReplyEnabled{};
  // modelReview, appUpdates: registers or releases the push notices.
  std::function<QCoro::Task<bool>(NotificationKind kind, bool on)> setReviewOrUpdateNotices{};
  // Opens the page of the user's submitted models over `context`.
  std::function<void(QWidget* context)> openSubmittedModels{};
};
inline common::Port<NotificationFeedbackPort> notificationFeedbackPort{"user_data/reminders/NotificationFeedback",
                                                                       common::PortNeed::optional};

}  // namespace orvane::user_data
