#pragma once

#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "community/feedback/core/feedback_message.h"
#include "community/feedback/core/feedback_type.h"
#include "community/feedback/ui/feedback_form_page.h"

class QWidget;

namespace orvane::community {

// What openFeedback opens: the kind, the camera a camera report is about,
// attachments, the message to start from and where the user came from.
struct FeedbackRequest {
  FeedbackType kind = FeedbackType::generalFeedback;
  std::optional<FeedbackCameraDetails> camera{};
  std::vector<FeedbackAttachment> attachments{};
  std::optional<std::string> prefilledText{};
  std::string source = "menu_feedback";
};

// Opens the feedback page for `request` from the view `context`; completes
// when it closes. Public posting is offered unless camera details are given
// or the kind is a camera report, a translation suggestion or a new-card idea. A request from the
// menu ("menu_feedback") opens the community page ("CommunityPage") instead.
// Fails as openFeedbackForm.
QCoro::Task<> openFeedback(QWidget* context, FeedbackRequest request);

}  // namespace orvane::community
