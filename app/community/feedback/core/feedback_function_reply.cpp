/*
 * Turns the HTTP reply of a cloud function into its "result" object or an exception. The body is
 * parsed before the status is looked at, so an unreadable body ends in FeedbackFunctionReplyError
 * even when the call itself failed, and a readable failure ends in FeedbackRequestError. The
 * registration check takes the unwrapped result, not the whole reply.
 */
#include "community/feedback/core/feedback_function_reply.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/json_parse.h"

namespace orvane::community {
nlohmann::json readFeedbackFunctionReply(std::string_view name, int status, std::string_view body) {
  const std::string source = "the reply of " + std::string(name);
  nlohmann::json reply;
  try {
    reply = base::parseJson(body);
  } catch (const std::exception& error) {
    throw FeedbackFunctionReplyError(status,
                                     source + " (HTTP " + std::to_string(status) + ") is not JSON: " + error.what());
  }
  if (!reply.is_object())
    throw FeedbackFunctionReplyError(status, source + " (HTTP " + std::to_string(status) + ") is not a JSON object");
  if (status == 200) {
    const auto result = reply.find("result");
    if (result == reply.end() || !result->is_object())
      throw FeedbackFunctionReplyError(status, "Invalid feedback response.");
    return *result;
  }
  std::optional<int> code;
  // Only an absent "code" leaves the optional empty; a null one is present but no number, so it is
  // refused.
  if (const auto found = reply.find("code"); found != reply.end()) {
    if (!found->is_number()) throw FeedbackFunctionReplyError(status, source + ": \"code\" is not a number");
    // Truncation goes toward zero: 119.9 gives 119. The range is tested on the double because
    // casting one that int cannot hold is undefined.
    const double value = std::trunc(found->get<double>());
    // A code beyond the integers cannot be the backend's; keep the status alone.
    if (std::isfinite(value) && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
      code = static_cast<int>(value);
  }
  std::string text = std::string(name) + " failed with status " + std::to_string(status);
  if (const auto error = reply.find("error"); error != reply.end() && error->is_string())
    text += ": " + error->get<std::string>();
  throw FeedbackRequestError(status, code, text);
}

bool feedbackPushRegistrationEnabled(const nlohmann::json& result) {
  if (!result.is_object()) return false;
  // Tested before "enabled", so a result with both set to true throws.
  const auto unavailable = result.find("unavailable");
  if (unavailable != result.end() && unavailable->is_boolean() && unavailable->get<bool>())
    throw FeedbackRequestError(503, std::nullopt);
  const auto enabled = result.find("enabled");
  return enabled != result.end() && enabled->is_boolean() && enabled->get<bool>();
}

}  // namespace orvane::community
