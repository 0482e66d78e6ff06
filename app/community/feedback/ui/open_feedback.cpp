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
  FeedbackFormPage page{.config = buildFeedbackFormConfig(context, feedbackAllowsPublicPost(request.kind, false)),
                        .kind = request.kind,
                        .source = request.source,
                        .attachments = std::move(request.attachments),
                        .initialText = std::move(request.prefilledText)};
  co_await openFeedbackForm(context, std::move(page));
}

}  // namespace orvane::community
