/*
 * Checks how a marker's link to its model is read and when the model may be deleted, against a
 * local HTTP server. The usage query decides about deletion: only a reply showing no other marker
 * lets the DELETE go out, while failures count as "in use". Reading the link comes in two forms,
 * one that throws on a backend error and one that answers with nothing.
 */
#include "common/markers/marker_model_links.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/backend/backend_error.h"
#include "common/backend/backend_settings.h"
#include "common/backend/backend_test_support.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using testing::LocalHttpServer;
using Response = LocalHttpServer::Response;

class MarkerModelLinksTest : public testing_support::BackendFixture {
 protected:
  BackendRestClient client;
};

TEST_F(MarkerModelLinksTest, AModelCountsAsUsedUnlessTheBackendSaysOtherwise) {
  struct Case {
    std::string name;
    Response reply;
    bool used;
  };
  const std::vector<Case> cases = {
      {"another marker", {.body = R"({"results":[{"objectId":"m9"}]})"}, true},
      {"no other marker", {.body = R"({"results":[]})"}, false},
      {"results not a list", {.body = R"({"results":{}})"}, false},
      {"error reply", {.status = 500, .body = R"({"error":"boom"})"}, true},
      {"not a map", {.body = "[]"}, true},
  };
  // Each route call replaces the earlier reply for the same method and path, so one server serves
  // all the cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.route("GET", "/parse/classes/Marker", c.reply);
    EXPECT_EQ(testing::runTask(isModelUsedByOtherMarker(client, "mod1", "mk1")), c.used);
  }
  const auto& seen = server.requests().back();
  // The marker itself is excluded with $ne, as its own link would otherwise make the model look
  // shared. One row with only its id is enough to answer the question, hence the limit of 1.
  EXPECT_EQ(queryItem(seen, "where"),
            R"({"model":{"__type":"Pointer","className":"Model","objectId":"mod1"},"objectId":{"$ne":"mk1"}})");
  EXPECT_EQ(queryItem(seen, "keys"), "objectId");
  EXPECT_EQ(queryItem(seen, "limit"), "1");

  // The client was built before this write, so the call succeeds in reaching the dead port only
  // because the endpoint is read from the preferences when a request is made.
  platform::Preferences::instance().setString(kBackendEndpointKey,
                                              "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  EXPECT_TRUE(testing::runTask(isModelUsedByOtherMarker(client, "mod1", "mk1"))) << "network down";
}

TEST_F(MarkerModelLinksTest, TheMarkersModelIdIsReadFromItsPointer) {
  struct Case {
    std::string reply;
    std::optional<std::string> id;
  };
  // Only a pointer with a non-empty objectId names a model; a null, blank or absent one means that
  // the marker has none, which is not an error.
  const std::vector<Case> cases = {
      {R"({"model":{"__type":"Pointer","className":"Model","objectId":"mod1"}})", "mod1"},
      {R"({"model":null})", std::nullopt},
      {R"({"model":{"__type":"Pointer","className":"Model","objectId":""}})", std::nullopt},
      {R"({"model":{"__type":"Pointer","className":"Model"}})", std::nullopt},
      {R"({"objectId":"mk1"})", std::nullopt},
  };
  for (const auto& c : cases) {
    server.route("GET", "/parse/classes/Marker/mk1", {.body = c.reply});
    EXPECT_EQ(testing::runTask(fetchMarkerModelId(client, "mk1")), c.id) << c.reply;
  }
  EXPECT_EQ(queryItem(server.requests().back(), "keys"), "model");

  // The same 404 is thrown by the first form and turned into nothing by the second.
  server.route("GET", "/parse/classes/Marker/mk1", {.status = 404, .body = R"({"error":"Object not found."})"});
  EXPECT_TRUE(testing::failureOf<BackendError>(fetchMarkerModelId(client, "mk1")).has_value());
  EXPECT_EQ(testing::runTask(tryFetchMarkerModelId(client, "mk1")), std::nullopt);
}

TEST_F(MarkerModelLinksTest, AModelIsDeletedOnlyWhenNoOtherMarkerUsesIt) {
  // The DELETE route fails on purpose: the first call must never reach it, and the second must
  // return normally although it does.
  server.route("DELETE", "/parse/classes/Model/mod1", {.status = 500});
  server.route("GET", "/parse/classes/Marker", {.body = R"({"results":[{"objectId":"m9"}]})"});
  testing::runTask(deleteModelIfUnused(client, "mod1", "mk1"));
  EXPECT_EQ(server.requestCount("/parse/classes/Model/mod1"), 0u);

  // With the other marker gone from the reply, the same call sends exactly one DELETE.
  server.route("GET", "/parse/classes/Marker", {.body = R"({"results":[]})"});
  testing::runTask(deleteModelIfUnused(client, "mod1", "mk1"));
  EXPECT_EQ(server.requestCount("/parse/classes/Model/mod1"), 1u) << "the failed delete is swallowed";
}

}  // namespace
}  // namespace orvane::common
