#include "community/feedback/ui/open_feedback.h"

#include <QWidget>

#include "community/feedback/core/feedback_kinds.h"
#include "community/feedback/ui/feedback_form_page.h"
#include "platform/core/log.h"

namespace orvane::community {

QCoro::Task<> openFeedback(QWidget* context, FeedbackRequest request) {
  if (request.source == "menu_feedback") {
    // The community board's page opens from the menu once it exists.
    platform::logLine("feedback: the community page is not available");
    co_return;
  }
  const bool allowPublic = feedbackAllowsPublicPost(request.kind, request.camera.has_value());
  FeedbackFormPage page{.config = buildFeedbackFormConfig(context, allowPublic),
                        .kind = request.kind,
                        .source = request.source,
                        .camera = std::move(request.camera),
                        .attachments = std::move(request.attachments),
                        .initialText = std::move(request.prefilledText)};
  co_await openFeedbackForm(context, std::move(page));
}

}  // namespace orvane::community
