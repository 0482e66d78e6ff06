#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include "community/feedback/core/feedback_message.h"
#include "community/feedback/core/feedback_post.h"
#include "community/feedback/core/feedback_type.h"
#include "community/feedback/ui/feedback_form_config.h"

class QWidget;

namespace orvane::community {

class FeedbackReplyTracker;

// The camera a camera report is about.
struct FeedbackCameraDetails {
  std::string brand;
  std::string model;
};

// What the feedback form page opens with.
struct FeedbackFormPage {
  FeedbackFormConfig config;
  FeedbackType kind = FeedbackType::bugReport;
  // Where the form was opened from ("community_compose", "feedback_push",
  // "feedback_reply", "camera_report").
  std::string source;
  std::optional<FeedbackCameraDetails> camera{};
  std::vector<ImageAttachment> attachments{};
  bool openedFromMenu = false;
  // The page starts with the list of the user's submissions.
  bool listMode = false;
  // The unread counts and read marks; none: the application's tracker.
  FeedbackReplyTracker* tracker = nullptr;
  // The public post replied to, and the post whose conversation opens.
  std::optional<FeedbackPost> replyTo{};
  std::optional<FeedbackPost> post{};
  std::optional<std::string> initialText{};
};

// Pushes the feedback form page built from exactly `page` on the navigator
// of `context`; completes when it is closed. Fails with std::runtime_error
// "Feedback form not available" while the application has no form page, and
// with std::logic_error when `context` has no navigator.
QCoro::Task<> openFeedbackForm(const QWidget* context, FeedbackFormPage page);

}  // namespace orvane::community
