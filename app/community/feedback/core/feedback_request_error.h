#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace orvane::community {

// A refused or failed call of a feedback or model-review backend function:
// the reply's HTTP status and the backend's error code when it sent one.
// Status 403 with code 119 also stands for "no signed-in account, or not the
// account that asked".
class FeedbackRequestError : public std::runtime_error {
 public:
  FeedbackRequestError(int status, std::optional<int> code, const std::string& message)
      : std::runtime_error(message), status_(status), code_(code) {}
  int status() const noexcept { return status_; }
  std::optional<int> code() const noexcept { return code_; }

 private:
  int status_;
  std::optional<int> code_;
};

// The backend's answer for a call without the right account.
inline constexpr int kAccountRefusedStatus = 403;
inline constexpr int kAccountRefusedCode = 119;

}  // namespace orvane::community
