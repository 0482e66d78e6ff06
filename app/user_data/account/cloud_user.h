#pragma once

#include <nlohmann/json.hpp>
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
  bool receiveAppNews = false;
  std::optional<std::string> preferredLanguage{};  // a locale code

  bool operator==(const CloudUser&) const = default;
};

// Reads the user of a backend reply: the reply's "result" object, else its
// "user" object, else the reply itself. Id from "objectId" or "id", name from
// "username" or "name", token from "sessionToken", "session_token" or
// "token", each falling back to the given value; "email" and
// "preferredLanguage" as texts, "level" as an integer (a number rounded toward
// zero or a numeric text; else 0), "receiveAppNews" as a flag (a number other
// than 0, or "true", "1", "yes" in any case and with blanks around). Fails
// with CloudRequestException "Parse did not return a valid user." when the
// id, name or token is missing.
CloudUser readCloudUser(const nlohmann::json& reply, const std::optional<std::string>& fallbackObjectId = std::nullopt,
                        const std::optional<std::string>& fallbackSessionToken = std::nullopt);

// What a log line may show of a session token: its first few characters.
std::string sessionTokenPrefix(const std::string& token);

}  // namespace orvane::user_data
