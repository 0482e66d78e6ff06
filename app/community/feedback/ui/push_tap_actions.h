#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "community/feedback/core/feedback_push_message.h"

class QWidget;

namespace orvane::community {

class MySubmissionsPage;

// Opens the conversation of a tapped "feedback_reply" notice from `context`:
// a public post on the public post page in community mode, a private one on
// the feedback page (source "feedback_push"). A notice for another account,
// or one the backend refuses (code 101 or 119, or status 403), says
// "feedback_push_conversation_unavailable", opens the community page and
// counts as handled; another failure says
// "feedback_previous_submissions_error" and leaves it pending. Answers
// whether the tap was handled: false when the view went or the account
// changed on the way.
QCoro::Task<bool> openFeedbackReplyFromPush(QWidget* context, FeedbackPushMessage message);

// Opens a tapped "app_update" notice: asks the backend whether the release
// is still offered to this device; when it is, runs the update check as the
// user's own and says its outcome, else says "update_notice_unavailable". A
// notice for another account is dropped (handled). A failure says
// "update_notice_retry" and leaves it pending.
QCoro::Task<bool> openAppUpdateFromPush(QWidget* context, FeedbackPushMessage message, bool harmonyOs);

// The page of the user's submitted models with the notice's marker expanded.
MySubmissionsPage* mySubmissionsPageFor(const FeedbackPushMessage& message);

}  // namespace orvane::community
