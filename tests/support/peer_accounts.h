#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::testing {

// The password a test user of the backend peer signs up and in with.
inline std::string peerPassword(const std::string& username) { return "pass " + username; }

// Signs up on the backend peer as a client would and answers the new user
// with its session; `account`'s own session is not changed.
inline user_data::CloudUser signUpOnPeer(user_data::AccountService& account, const std::string& username) {
  const nlohmann::json reply = runTask(account.sendAccountRequest(
      {.method = "POST",
       .path = "/users",
       .body = nlohmann::json{{"username", username}, {"password", peerPassword(username)}}}));
  return user_data::CloudUser{
      .objectId = reply.at("objectId"), .username = username, .sessionToken = reply.at("sessionToken")};
}

}  // namespace orvane::testing
