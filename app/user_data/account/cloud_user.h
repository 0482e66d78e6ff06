#pragma once

#include <optional>
#include <string>

namespace orvane::user_data {

// The account signed in on the cloud backend. The session token is a secret:
// it lives in the secure key store and goes only into the session header,
// never into a log line (sessionTokenPrefix for logs).
struct CloudUser {
  std::string objectId{};
  std::string username{};
  std::optional<std::string> email{};
  std::string sessionToken{};  // empty when there is none
  int level = 0;               // 0 when unknown; its tens digit 3 marks staff
  std::optional<bool> receiveAppNews{};
  std::optional<std::string> preferredLanguage{};

  bool operator==(const CloudUser&) const = default;
};

// What a log line may show of a session token: its first few characters.
std::string sessionTokenPrefix(const std::string& token);

}  // namespace orvane::user_data
