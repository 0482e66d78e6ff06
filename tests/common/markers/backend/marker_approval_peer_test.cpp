/*
 * Runs marker approval and deactivation against a backend peer and checks both the error raised
 * and the row left behind. Each test stores a pending marker with the master key, signs up an
 * account and then assigns the fixture's user, which the filled port hands to the code under test.
 * Rows are read back with the master key too, so the checks see the stored flags and not what a
 * call reported.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/backend/backend_rest_client.h"
#include "common/backend/ports.h"
#include "common/markers/marker_publish_error.h"
#include "common/markers/published_marker_updates.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/peer_accounts.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::common {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// A staff user approving a marker that waits for review on the backend.
class MarkerApprovalPeerTest : public testing::BackendPeerTest {
 protected:
  // On Parse the master key passes over class permissions and object access lists, so preparing
  // and reading rows does not depend on the user being tested.
  platform::HttpHeaders master() const {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }

  // Pending means active false together with delete true. Approval flips both flags and
  // deactivation flips them back.
  std::string createPendingMarker() {
    const json body{{"name", "Quarry rim"},
                    {"location", {{"__type", "GeoPoint"}, {"latitude", 46.5}, {"longitude", 7.25}}},
                    {"active", false},
                    {"delete", true}};
    const platform::HttpResponse created =
        runTask(platform::HttpClient().post(peer().baseUrl() + "/classes/Marker", body.dump(), master()));
    // An ASSERT cannot be used in a function that returns a value. If creation fails, parsing or
    // the lookup of objectId normally throws and ends the test.
    EXPECT_TRUE(created.ok()) << created.status << " " << created.body;
    return json::parse(created.body).at("objectId");
  }

  json stored(const std::string& id) {
    const platform::HttpResponse read =
        runTask(platform::HttpClient().get(peer().baseUrl() + "/classes/Marker/" + id, master()));
    return json::parse(read.body);
  }

  // Declared before the port fill, so it is destroyed after the lambda that reads it.
  std::optional<SignedInUser> user;
  // The lambda reads the field at each call, so a test changes the signed-in user by plain
  // assignment, without filling the port again.
  orvane::testing::ScopedPortFill<BackendUserDataPort> account{
      backendUserDataPort, [this](auto& port) { port.signedInUser = [this] { return user; }; }};
};

TEST_F(MarkerApprovalPeerTest, StaffMakeThePendingMarkerActiveOthersAreRefused) {
  const std::string id = createPendingMarker();
  const user_data::CloudUser cloud = testing::signUpOnPeer(user_data::accountService(), "reviewer");

  struct Case {
    const char* name;
    std::optional<SignedInUser> user;
    MarkerPublishErrorKind kind;
  };
  // The second row carries the same 30 that is accepted further down, so the session decides
  // there. The third has a real session but 21, which gives a different error kind.
  const Case refused[] = {
      {"nobody signed in", std::nullopt, MarkerPublishErrorKind::signInToApprove},
      {"no session", SignedInUser{cloud.objectId, "", 30}, MarkerPublishErrorKind::signInToApprove},
      {"not staff", SignedInUser{cloud.objectId, cloud.sessionToken, 21}, MarkerPublishErrorKind::adminOnlyApprove},
  };
  for (const Case& c : refused) {
    user = c.user;
    try {
      runTask(approveMarkerOnBackend(BackendRestClient(), id));
      // Reached only when approval returned without throwing; otherwise a missing refusal would go
      // unnoticed.
      ADD_FAILURE() << c.name << ": approved";
    } catch (const MarkerPublishError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.name;
    }
    // The default of true makes a row without the flag fail the check instead of passing as still
    // pending.
    EXPECT_EQ(stored(id).value("active", true), false) << c.name << ": nothing is sent";
  }

  // The same account and session now pass with 30 instead of 21, so it is this local value that
  // separates refusal from approval.
  user = SignedInUser{cloud.objectId, cloud.sessionToken, 30};
  runTask(approveMarkerOnBackend(BackendRestClient(), id));
  const json approved = stored(id);
  EXPECT_EQ(approved.at("active"), true);
  EXPECT_EQ(approved.at("delete"), false);
  EXPECT_EQ(approved.at("name"), "Quarry rim") << "only the review flags change";
}

TEST_F(MarkerApprovalPeerTest, DeactivatingKeepsTheMarkerButTakesItOffTheMap) {
  const std::string id = createPendingMarker();
  const user_data::CloudUser cloud = testing::signUpOnPeer(user_data::accountService(), "curator");
  user = SignedInUser{cloud.objectId, cloud.sessionToken, 30};
  // Deactivation needs an active marker to start from. Without the check that follows, a failed
  // approval would leave active false and the later checks would prove little.
  runTask(approveMarkerOnBackend(BackendRestClient(), id));
  ASSERT_EQ(stored(id).at("active"), true);

  user = SignedInUser{cloud.objectId, cloud.sessionToken, 21};
  try {
    runTask(deactivateMarkerOnBackend(BackendRestClient(), id));
    ADD_FAILURE() << "a user who is not staff deactivated the marker";
  } catch (const MarkerPublishError& error) {
    // Refused deactivation reports the same error kind as refused approval.
    EXPECT_EQ(error.kind(), MarkerPublishErrorKind::adminOnlyApprove);
  }
  EXPECT_EQ(stored(id).at("active"), true);

  user = SignedInUser{cloud.objectId, cloud.sessionToken, 30};
  runTask(deactivateMarkerOnBackend(BackendRestClient(), id));
  const json kept = stored(id);
  EXPECT_EQ(kept.at("active"), false);
  // Both flags are back in the pending state, and the row with its name still exists.
  EXPECT_EQ(kept.at("delete"), true);
  EXPECT_EQ(kept.at("name"), "Quarry rim");
}

}  // namespace
}  // namespace orvane::common
