#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace orvane::user_data {

// The account a password reset went to, as the backend names it: both texts
// are non-empty.
struct PasswordResetTarget {
  std::string username{};
  std::string email{};

  bool operator==(const PasswordResetTarget&) const = default;
};

// The target in the reset function's "result": a map whose "username" and
// "email" are both non-empty texts; none for anything else.
std::optional<PasswordResetTarget> passwordResetTargetFrom(const nlohmann::json& result);

// The newest reset target of this run (none at start), which the sign-in
// error text consults to say which username to sign in with. UI loop only.
std::optional<PasswordResetTarget>& lastPasswordResetTarget();

}  // namespace orvane::user_data
