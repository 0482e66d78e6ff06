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
    throw FeedbackFunctionReplyError(source + " (HTTP " + std::to_string(status) + ") is not JSON: " + error.what());
  }
  if (!reply.is_object())
    throw FeedbackFunctionReplyError(source + " (HTTP " + std::to_string(status) + ") is not a JSON object");
  if (status == 200) {
    const auto result = reply.find("result");
    if (result == reply.end() || !result->is_object()) throw FeedbackFunctionReplyError("Invalid feedback response.");
    return *result;
  }
  std::optional<int> code;
  if (const auto found = reply.find("code"); found != reply.end()) {
    if (!found->is_number()) throw FeedbackFunctionReplyError(source + ": \"code\" is not a number");
    const double value = std::trunc(found->get<double>());
    // A code beyond the integers cannot be the backend's; keep the status alone.
    if (std::isfinite(value) && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
      code = static_cast<int>(value);
  }
  throw FeedbackRequestError(status, code);
}

bool feedbackPushRegistrationEnabled(const nlohmann::json& result) {
  if (!result.is_object()) return false;
  const auto unavailable = result.find("unavailable");
  if (unavailable != result.end() && unavailable->is_boolean() && unavailable->get<bool>())
    throw FeedbackRequestError(503, std::nullopt);
  const auto enabled = result.find("enabled");
  return enabled != result.end() && enabled->is_boolean() && enabled->get<bool>();
}

}  // namespace orvane::community
