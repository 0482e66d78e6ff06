#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::map {

// The outcome of a key check, kept by member name per provider.
enum class CredentialReachability {
  unknown,      // not checked, or no verdict possible
  working,      // the provider answered and accepted the key
  unreachable,  // the provider could not be reached or failed on its side
  invalid,      // the provider rejected the key or the request
  slow,         // the key works but slowly, or a quota or rate limit was hit
};

std::string_view reachabilityName(CredentialReachability reachability);
// The member of that name; none for a name of no member.
std::optional<CredentialReachability> reachabilityFromName(std::string_view name);

// What a provider card shows after a check.
struct CredentialCheckResult {
  CredentialReachability reachability = CredentialReachability::unknown;
  std::string message{};
  // The localised explanation of a known code; none when only a raw error
  // text is known (the message holds it then).
  std::optional<std::string> explanation{};

  bool operator==(const CredentialCheckResult&) const = default;
};

// The localised text of a message key with its placeholder values.
using CredentialTexts =
    std::function<std::string(std::string_view key, const std::map<std::string, std::string>& arguments)>;

}  // namespace orvane::map
