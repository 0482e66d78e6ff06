#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"

namespace orvane::testing {

// Plays an identity provider against the backend peer: calls one of the
// peer's master-key functions ("orvaneTestIssueHuaweiCode",
// "orvaneTestAuthorizeIdentity") and answers its "result".
inline nlohmann::json callAsProvider(const BackendPeer& peer, const std::string& function, nlohmann::json params) {
  const platform::HttpResponse reply = runTask(platform::HttpClient{}.post(
      peer.baseUrl() + "/functions/" + function, params.dump(),
      {{"X-Parse-Application-Id", peer.applicationId()},
       {"X-Parse-Master-Key", peer.masterKey()},
       {"Content-Type", "application/json"}}));
  EXPECT_EQ(reply.status, 200) << reply.body;
  return nlohmann::json::parse(reply.body, nullptr, false).value("result", nlohmann::json::object());
}

}  // namespace orvane::testing
