/*
 * Hands the request to whatever the application put in the account page port; an empty member
 * becomes an exception the caller meets when awaiting.
 */
#include "community/feedback/feedback_sign_in.h"

#include <stdexcept>

#include "community/feedback/ports.h"

namespace orvane::community {

QCoro::Task<> openSignInFromFeedback(const QWidget* context) {
  const FeedbackAccountPagePort& port = feedbackAccountPagePort.get();
  if (!port.pushAccountPage) throw std::runtime_error("Account page not available");
  co_await port.pushAccountPage(context);
}

}  // namespace orvane::community
