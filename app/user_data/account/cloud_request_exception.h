#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "common/backend/backend_error.h"

namespace orvane::user_data {

// The error codes the account features act on: the backend's own, and the
// few the client raises itself (4511, 4512).
enum class CloudErrorCode : int {
  invalidEmail = 125,
  objectNotFound = 101,         // also the backend's answer to wrong sign-in credentials
  cloudFunctionFailed = 141,    // also when the function does not exist
  usernameTaken = 202,
  emailTaken = 203,
  invalidSession = common::kBackendInvalidSessionCode,
  invalidSignInResponse = 4511,  // client: a sign-in flow got an unusable reply
  accountChanged = 4512,         // client: the account changed, or an authorization ran out, mid-flow
  identityLinkedElsewhere = 4513,
  emailNotVerified = 4514,
  usernameTooShort = 4520,
  passwordTooShort = 4522,
  lastSignInMethod = 4523,       // unlinking the account's last way to sign in is refused
  serviceNotSetUp = 4530,        // client: no account backend is configured
};

// The code as sent on the wire.
constexpr int codeValue(CloudErrorCode code) { return static_cast<int>(code); }

// The error of every account and user-data request: the backend's message
// (or the account's own) and the backend's code when it gave one (the
// user-data requests fall back to the HTTP status).
class CloudRequestException : public std::runtime_error {
 public:
  explicit CloudRequestException(const std::string& message, std::optional<int> code = std::nullopt)
      : std::runtime_error(message), code_(code) {}
  CloudRequestException(const std::string& message, CloudErrorCode code)
      : std::runtime_error(message), code_(codeValue(code)) {}

  std::optional<int> code() const noexcept { return code_; }
  bool hasCode(CloudErrorCode code) const noexcept { return code_ == codeValue(code); }

 private:
  std::optional<int> code_;
};

}  // namespace orvane::user_data
