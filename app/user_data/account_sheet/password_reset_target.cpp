/*
 * Reads the account named by a reset reply and keeps the newest such account for the run of the
 * program.
 */
#include "user_data/account_sheet/password_reset_target.h"

namespace orvane::user_data {

std::optional<PasswordResetTarget> passwordResetTargetFrom(const nlohmann::json& result) {
  if (!result.is_object()) return std::nullopt;
  const auto text = [&result](const char* key) -> std::optional<std::string> {
    const auto found = result.find(key);
    // The type is tested before get_ref, which throws on a value that is no string.
    if (found == result.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
      return std::nullopt;
    }
    return found->get<std::string>();
  };
  auto username = text("username");
  auto email = text("email");
  // One name without the other gives none, which keeps both fields of a target non-empty.
  if (!username || !email) return std::nullopt;
  return PasswordResetTarget{std::move(*username), std::move(*email)};
}

std::optional<PasswordResetTarget>& lastPasswordResetTarget() {
  // Handed out by reference: callers set the target by assigning to it.
  static std::optional<PasswordResetTarget> target;
  return target;
}

}  // namespace orvane::user_data
