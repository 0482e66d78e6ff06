/*
 * Opens the feedback form as a route on the navigator above a view and waits until it is closed.
 */
#include "community/feedback/ui/feedback_form_page.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "community/feedback/ui/ports.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::community {

QCoro::Task<> openFeedbackForm(const QWidget* context, FeedbackFormPage page) {
  const FeedbackFormPagePort& port = feedbackFormPagePort.get();
  if (!port.buildPage) throw std::runtime_error("Feedback form not available");
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
  if (navigator == nullptr) throw std::logic_error("openFeedbackForm: no navigator above the view");
  // The pushed route completes with a JSON value, which is dropped: callers learn only that the
  // page has closed.
  QCoro::Task<nlohmann::json> shown =
      navigator->push(std::make_unique<platform::ui::PageRoute>(port.buildPage(std::move(page))));
  co_await std::move(shown);
}

}  // namespace orvane::community
