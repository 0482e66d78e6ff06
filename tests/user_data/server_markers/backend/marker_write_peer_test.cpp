/*
 * Sends markers to a running backend to check how a write copes with a field the server refuses. A
 * refused write is repeated without the optional field, and later writes leave that field out from
 * the start. A refusal caused by another field goes back to the caller unchanged. The bodies are
 * recorded as they are sent, which shows the number of attempts and what each contained.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_rest_client.h"
#include "common/backend/schema_fallback.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Marker writes against a real backend whose "Marker" class has no field
// "showInViewfinder" and refuses to add fields, as older deployments do.
class MarkerWritePeerTest : public testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    // Everyone may read and write markers, but the empty "addField" entry lets no ordinary client
    // add a field, so an unknown member makes the whole write fail.
    const json schema = {
        {"className", "Marker"},
        {"fields", {{"name", {{"type", "String"}}}, {"iconId", {{"type", "Number"}}}}},
        {"classLevelPermissions",
         {{"find", {{"*", true}}},
          {"get", {{"*", true}}},
          {"count", {{"*", true}}},
          {"create", {{"*", true}}},
          {"update", {{"*", true}}},
          {"delete", {{"*", true}}},
          {"addField", json::object()}}}};
    // Creating a class with its permissions needs the master key. The marker writes below do not
    // use these headers.
    const platform::HttpHeaders master = {{"X-Parse-Application-Id", peer().applicationId()},
                                          {"X-Parse-Master-Key", peer().masterKey()},
                                          {"Content-Type", "application/json"}};
    const platform::HttpResponse created =
        runTask(platform::HttpClient().post(peer().baseUrl() + "/schemas/Marker", schema.dump(), master));
    // A fatal failure in SetUp() keeps the test body from running against a missing class.
    ASSERT_TRUE(created.ok()) << created.status << " " << created.body;
  }

  // Creates a Marker through the write path of the marker features.
  platform::HttpResponse createMarker(common::BackendJson body) {
    const common::BackendRestClient client;
    common::BackendJsonSender send = [this, client](common::BackendJson json) {
      // Recorded before the request goes out, so refused attempts count too.
      sent.push_back(json);
      return client.postBackendJson(common::backendClassUrl("Marker"), std::move(json));
    };
    return runTask(common::sendWithSchemaFallback(std::move(body), "showInViewfinder", std::move(send)));
  }

  // One entry per attempt, in order of sending; the tests clear it between writes.
  std::vector<common::BackendJson> sent;
};

TEST_F(MarkerWritePeerTest, ARefusedViewfinderFieldIsLeftOutFromThenOn) {
  const platform::HttpResponse first =
      createMarker({{"name", "Tower"}, {"iconId", 305}, {"showInViewfinder", true}});
  EXPECT_EQ(first.status, 201) << first.body;
  ASSERT_EQ(sent.size(), 2u) << "refused, then sent again without the field";
  EXPECT_TRUE(sent[0].contains("showInViewfinder"));
  EXPECT_FALSE(sent[1].contains("showInViewfinder"));

  sent.clear();
  // createMarker() builds a new client on each call, so what was learned from the refusal is kept
  // outside the client. The field is dropped whatever its value, here false.
  const platform::HttpResponse second =
      createMarker({{"name", "Hut"}, {"iconId", 400}, {"showInViewfinder", false}});
  EXPECT_EQ(second.status, 201) << second.body;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].contains("showInViewfinder")) << "the field is no longer sent";
}

TEST_F(MarkerWritePeerTest, ARefusalOfAnotherFieldIsAnsweredAsItIs) {
  const platform::HttpResponse refused = createMarker({{"name", "Tower"}, {"colour", "red"}});
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.body.find("addField"), std::string::npos) << refused.body;
  // Leaving out the viewfinder field could not help here, so there is no second attempt.
  EXPECT_EQ(sent.size(), 1u);

  // The viewfinder field was never refused, so it is still sent.
  sent.clear();
  // The unknown "colour" is there again, so the answer is ignored and only the first body sent is
  // looked at.
  createMarker({{"name", "Tower"}, {"showInViewfinder", true}, {"colour", "red"}});
  EXPECT_TRUE(sent.at(0).contains("showInViewfinder"));
}

}  // namespace
}  // namespace orvane::user_data
