#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "community/feedback/core/feedback_request_error.h"

namespace orvane::community {

// A reply of a feedback cloud function that cannot be read: not JSON, not a
// JSON object, a "code" that is not a number, or a 200 reply whose "result"
// is not an object ("Invalid feedback response.").
// The reply's HTTP status stays with it, so a caller with stricter rules
// (the model review) can report the status.
class FeedbackFunctionReplyError : public std::runtime_error {
 public:
  FeedbackFunctionReplyError(int statusCode, const std::string& message)
      : std::runtime_error(message), statusCode_(statusCode) {}
  int statusCode() const noexcept { return statusCode_; }

 private:
  int statusCode_;
};

// The "result" object of the reply of the cloud function `name` with HTTP
// `status` and `body`. The body must be a JSON object whatever the status;
// for a status other than 200 throws FeedbackRequestError with the status
// and the body's "code" truncated to an integer (none when absent), its text
// naming the function and, when the reply has one, its "error" text.
nlohmann::json readFeedbackFunctionReply(std::string_view name, int status, std::string_view body);

// Whether the result of "orvaneRegisterFeedbackPush" reports the
// registration as enabled ("enabled" is the boolean true). Throws
// FeedbackRequestError 503 without a code when "unavailable" is true.
bool feedbackPushRegistrationEnabled(const nlohmann::json& result);

}  // namespace orvane::community
