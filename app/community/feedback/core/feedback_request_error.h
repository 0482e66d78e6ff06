#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace orvane::community {

// A refused or failed call of a feedback or model-review backend function:
// the reply's HTTP status and the backend's error code when it sent one.
// Status 403 with code 119 also stands for "no signed-in account, or not the
// account that asked".
// The client also chooses statuses of its own: 503 for an unavailable push
// service, 403 with 119 for a missing or changed account.
class FeedbackRequestError : public std::runtime_error {
 public:
  FeedbackRequestError(int statusCode, std::optional<int> code, const std::string& message)
      : std::runtime_error(message), statusCode_(statusCode), code_(code) {}
  FeedbackRequestError(int statusCode, std::optional<int> code)
      : FeedbackRequestError(statusCode, code,
                             "Feedback request failed: HTTP " + std::to_string(statusCode) +
                                 (code ? ", code " + std::to_string(*code) : std::string())) {}
  int statusCode() const noexcept { return statusCode_; }
  std::optional<int> code() const noexcept { return code_; }

 private:
  int statusCode_;
  std::optional<int> code_;
};

// The backend's answer for a call without the right account.
inline constexpr int kAccountRefusedStatus = 403;
inline constexpr int kAccountRefusedCode = 119;

}  // namespace orvane::community
