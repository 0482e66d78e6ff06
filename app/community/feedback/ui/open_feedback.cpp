/*
 * Routes a feedback request to one of two places: the source "menu_feedback" opens the community
 * page by its route name, while any other source opens the form page filled from the request. Both
 * branches await what they open.
 */
#include "community/feedback/ui/open_feedback.h"

#include <QWidget>

#include "community/feedback/core/feedback_kinds.h"
#include "community/feedback/ui/community_page.h"
#include "community/feedback/ui/feedback_form_page.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"

namespace orvane::community {

QCoro::Task<> openFeedback(QWidget* context, FeedbackRequest request) {
  if (request.source == "menu_feedback") {
    platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
    // A missing navigator is logged and the task still completes normally, so the caller sees no
    // error.
    if (navigator == nullptr) {
      platform::logLine("feedback: no navigator to open the community page on");
      co_return;
    }
    QCoro::Task<nlohmann::json> shown = navigator->pushNamed(kCommunityPageRoute);
    co_await std::move(shown);
    co_return;
  }
  // Worked out from the camera's presence before the camera itself is moved into the page.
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
