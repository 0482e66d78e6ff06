#pragma once

#include <qcoro/qcorotask.h>

#include "community/feedback/core/feedback_push_message.h"

class QWidget;

namespace orvane::home {

// The home page's (`page`) answer to a tapped push message: an update notice opens
// the update check, a model notice opens the model (the routes above home,
// the home overlays and the viewfinder close first), a reply notice its
// conversation. Answers whether the tap was handled; false without a page.
QCoro::Task<bool> handlePushTap(QWidget* page, community::FeedbackPushMessage message);

// A push message arriving while the application is shown: a snack bar with
// the message's kind and an "Open" action that hands it to the push
// service's tap handler.
void showPushForeground(QWidget* page, const community::FeedbackPushMessage& message);

}  // namespace orvane::home
