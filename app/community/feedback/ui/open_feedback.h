#pragma once

#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "community/feedback/core/feedback_message.h"
#include "community/feedback/core/feedback_type.h"

class QWidget;

namespace orvane::community {

// What openFeedback opens: the kind, an optional subject, attachments, the
// message to start from and where the user came from.
struct FeedbackRequest {
  FeedbackType kind = FeedbackType::generalFeedback;
  std::optional<std::string> subject{};
  std::vector<FeedbackAttachment> attachments{};
  std::optional<std::string> prefilledText{};
  std::string source = "menu_feedback";
};

// Opens the feedback composer for `request` from the view `context`.
//
// A request from the menu ("menu_feedback") opens the community page
// ("CommunityPage"). The composer is not part of the application yet: until
// it is, any other request hands its message and
// attachments to the platform's share sheet. Where the share sheet cannot take
// files, the message alone is shared, which holds everything the attachments
// hold in readable form. A share that ends on the clipboard, or that is not
// available at all, is told to the user in a snack message.
QCoro::Task<> openFeedback(QWidget* context, FeedbackRequest request);

}  // namespace orvane::community
