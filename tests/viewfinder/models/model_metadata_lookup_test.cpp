/*
 * Runs the metadata lookup against a local HTTP server that plays both of its sources: a backend
 * function asked first, and a query on the model class that steps in when the backend does not
 * have that function. The fixture installs working answers for both, and tests replace one or both
 * to provoke a fallback or a failure. Results are checked from two sides, by the merged answer
 * keyed by model id and by the requests the server recorded. The lookup by hash goes to the class
 * query directly.
 */
#include "viewfinder/models/model_metadata_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/backend/backend_test_support.h"
#include "platform/core/http_error.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "viewfinder/models/model_gateway.h"

namespace orvane::viewfinder {
namespace {

using common::BackendJson;
using common::BackendRestClient;
using orvane::testing::failureOf;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;
using Request = orvane::testing::RecordedRequest;

constexpr const char* kFunctionPath = "/parse/functions/orvaneReadModelMetadata";
constexpr const char* kClassPath = "/parse/classes/Model";
// Both the code and the name in the message matter: the failure cases below show that a 141 about
// another function, or with another text, is an ordinary failure and starts no fallback.
constexpr const char* kMissingFunction = R"({"code":141,"error":"Invalid function: \"orvaneReadModelMetadata\""})";

std::vector<std::string> numberedIds(int count) {
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i) ids.push_back("m" + std::to_string(i));
  return ids;
}

BackendJson metadataOf(const std::string& id) {
  return BackendJson{{"objectId", id}, {"md5", "md5-" + id}, {"type", "obj"}, {"version", 2}, {"faceCount", 12}};
}

// A backend whose function answers the metadata of every id it is asked for,
// as a map under "result"."models"; and a class query that answers the ids of
// its condition as a "results" list.
class ModelMetadataLookupTest : public common::testing_support::BackendFixture {
 protected:
  // These routes are defaults. A test that sets a route for the same method and path afterwards
  // replaces the answer, which is how withoutFunction works.
  void SetUp() override {
    BackendFixture::SetUp();
    server.route("POST", kFunctionPath, [](const Request& request) {
      BackendJson models = BackendJson::object();
      const BackendJson body = BackendJson::parse(request.body);
      for (const auto& id : body.at("modelIds")) models[id.get<std::string>()] = metadataOf(id);
      return Response{.body = BackendJson{{"result", {{"models", models}, {"enforcement", "strict"}}}}.dump()};
    });
    server.route("GET", kClassPath, [](const Request& request) {
      BackendJson results = BackendJson::array();
      const BackendJson where = BackendJson::parse(queryItem(request, "where"));
      for (const auto& id : where.at("objectId").at("$in")) results.push_back(metadataOf(id));
      return Response{.body = BackendJson{{"results", results}}.dump()};
    });
  }

  void withoutFunction() { server.route("POST", kFunctionPath, Response{.status = 400, .body = kMissingFunction}); }

  // Gives the ids of each recorded request to the path, in the order of arrival. The function gets
  // them in its body, the class query in the "$in" list of its where condition, so the method
  // decides where to look.
  std::vector<BackendJson> askedBatches(const char* path) const {
    std::vector<BackendJson> batches;
    for (const auto& request : server.requests()) {
      if (request.path != path) continue;
      if (request.method == "POST") {
        batches.push_back(BackendJson::parse(request.body).at("modelIds"));
      } else {
        batches.push_back(BackendJson::parse(queryItem(request, "where")).at("objectId").at("$in"));
      }
    }
    return batches;
  }

  BackendJson lookUp(std::vector<std::string> ids) {
    return runTask(readModelMetadata(BackendRestClient(), std::move(ids)));
  }
};

TEST_F(ModelMetadataLookupTest, AsksInBatchesOfFortyAndMergesTheAnswers) {
  orvane::testing::LogCapture log;
  // 95 ids make batches of 40, 40 and 15, so the last one runs from m80 to m94 and shows that a
  // partly filled batch is sent too.
  const BackendJson answer = lookUp(numberedIds(95));

  const auto batches = askedBatches(kFunctionPath);
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].size(), 40u);
  EXPECT_EQ(batches[1].size(), 40u);
  EXPECT_EQ(batches[2].size(), 15u);
  EXPECT_EQ(batches[0].front(), "m0");
  EXPECT_EQ(batches[2].back(), "m94");
  EXPECT_EQ(answer.size(), 95u);
  EXPECT_EQ(answer.at("m57"), metadataOf("m57"));
  EXPECT_EQ(server.requestCount(kClassPath), 0u);
  expectBackendHeaders();
  EXPECT_TRUE(log.contains("[model-gateway] orvaneReadModelMetadata asked=40 rows=40 enforcement=strict session=yes"));
  // The log line says only that there is a session; the token itself must not get into the log.
  EXPECT_FALSE(log.contains(common::testing_support::kToken));
}

// Trimming has to come before the comparison: "a\t" then equals the earlier "a" and " b " the
// later "b". Blank ids fall away, and the rest keep the order of their first appearance, which
// leaves b, a, c.
TEST_F(ModelMetadataLookupTest, AsksEachIdOnceTrimmedAndInFirstOrder) {
  const BackendJson answer = lookUp({" b ", "a", "", "b", "   ", "a\t", "c"});

  const auto batches = askedBatches(kFunctionPath);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0], (BackendJson{"b", "a", "c"}));
  EXPECT_EQ(answer.size(), 3u);
}

// The answer is an empty object and not null, also when ids were given but all of them are blank.
TEST_F(ModelMetadataLookupTest, NoIdsMakeNoRequest) {
  EXPECT_EQ(lookUp({}), BackendJson::object());
  EXPECT_EQ(lookUp({" ", ""}), BackendJson::object());
  EXPECT_TRUE(server.requests().empty());
}

// The missing function is not remembered between batches: 45 ids give two function requests, and
// each refusal is followed by a class query for the same batch.
TEST_F(ModelMetadataLookupTest, ABackendWithoutTheFunctionAnswersThroughTheClassQueryForEveryBatch) {
  withoutFunction();
  const BackendJson answer = lookUp(numberedIds(45));

  EXPECT_EQ(askedBatches(kFunctionPath).size(), 2u);
  const auto batches = askedBatches(kClassPath);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].size(), 40u);
  EXPECT_EQ(batches[1], (BackendJson{"m40", "m41", "m42", "m43", "m44"}));
  EXPECT_EQ(answer.size(), 45u);
  EXPECT_EQ(answer.at("m44"), metadataOf("m44"));
  // The limit follows the size of the batch, 40 and then 5, so the query can return a row for each
  // id asked for.
  std::vector<std::string> limits;
  for (const auto& request : server.requests()) {
    if (request.path != kClassPath) continue;
    EXPECT_EQ(queryItem(request, "keys"), kModelMetadataKeys);
    limits.push_back(queryItem(request, "limit"));
  }
  EXPECT_EQ(limits, (std::vector<std::string>{"40", "5"}));
}

TEST_F(ModelMetadataLookupTest, UnaskedAndMalformedRowsAreLeftOut) {
  // The models as a list of rows: rows without an id, of an id not asked
  // for, or not objects are not part of the answer.
  server.route("POST", kFunctionPath,
               Response{.body = R"({"result":{"models":[{"objectId":"a","md5":"x"},{"md5":"y"},
                                   {"objectId":"zz","md5":"z"},7,{"objectId":"b"}]}})"});
  // Besides the map that the fixture answers, a list of rows is accepted. The id c is asked for
  // but has no row: it is just absent from the answer, without an error. The row of b stays
  // although it holds nothing but its id.
  const BackendJson answer = lookUp({"a", "b", "c"});
  EXPECT_EQ(answer, (BackendJson{{"a", {{"objectId", "a"}, {"md5", "x"}}}, {"b", {{"objectId", "b"}}}}));
}

struct FailureCase {
  const char* name;
  Response function;
  Response classQuery;
  ModelGatewayErrorKind kind;
  const char* message;
};

TEST_F(ModelMetadataLookupTest, AFailedBatchEndsTheLookupWithItsError) {
  // A valid but empty class answer. In the cases where the function fails for another reason, a
  // lookup that wrongly fell back would end without the expected error, and the case would fail.
  // The 201 case carries the same valid body, so there the status alone causes the error.
  const Response ok{.body = R"({"results":[]})"};
  const Response missing{.status = 400, .body = kMissingFunction};
  const FailureCase cases[] = {
      {"server error", {.status = 500, .body = "oops"}, ok, ModelGatewayErrorKind::requestFailed,
       "Model gateway request failed (500)."},
      {"another function missing", {.status = 400, .body = R"({"code":141,"error":"Invalid function: \"other\""})"},
       ok, ModelGatewayErrorKind::requestFailed, "Model gateway request failed (400)."},
      {"function threw", {.status = 400, .body = R"({"code":141,"error":"orvaneReadModelMetadata: quota"})"}, ok,
       ModelGatewayErrorKind::requestFailed, "Model gateway request failed (400)."},
      {"not JSON", {.body = "<html>"}, ok, ModelGatewayErrorKind::invalidResponse, "Invalid model gateway response."},
      {"no result", {.body = R"({"models":{}})"}, ok, ModelGatewayErrorKind::invalidResponse,
       "Invalid model gateway response."},
      {"no models", {.body = R"({"result":{}})"}, ok, ModelGatewayErrorKind::invalidResponse,
       "Invalid model gateway response."},
      {"models of text", {.body = R"({"result":{"models":"m1"}})"}, ok, ModelGatewayErrorKind::invalidResponse,
       "Invalid model gateway response."},
      {"fallback refused", missing, {.status = 403, .body = "{}"}, ModelGatewayErrorKind::legacyRequestFailed,
       "Legacy model request failed (403)."},
      {"fallback 201", missing, {.status = 201, .body = R"({"results":[]})"},
       ModelGatewayErrorKind::legacyRequestFailed, "Legacy model request failed (201)."},
      {"fallback without results", missing, {.body = R"({"result":[]})"},
       ModelGatewayErrorKind::invalidLegacyResponse, "Invalid legacy model response."},
      {"fallback not JSON", missing, {.body = "[1,"}, ModelGatewayErrorKind::invalidLegacyResponse,
       "Invalid legacy model response."},
  };
  for (const auto& failure : cases) {
    SCOPED_TRACE(failure.name);
    server.route("POST", kFunctionPath, failure.function);
    server.route("GET", kClassPath, failure.classQuery);
    const auto error = failureOf<ModelGatewayError>(readModelMetadata(BackendRestClient(), {"m1"}));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), failure.kind);
    EXPECT_STREQ(error->what(), failure.message);
  }
}

// 90 ids would make three batches. The second fails, so the count of 2 shows that it is not
// retried and that the third is not sent; the caller gets the error and none of the 40 rows
// already read.
TEST_F(ModelMetadataLookupTest, AFailureInALaterBatchDropsTheEarlierAnswers) {
  int calls = 0;
  server.route("POST", kFunctionPath, [&calls](const Request& request) {
    if (++calls == 2) return Response{.status = 502};
    BackendJson models = BackendJson::object();
    const BackendJson body = BackendJson::parse(request.body);
    for (const auto& id : body.at("modelIds")) models[id.get<std::string>()] = metadataOf(id);
    return Response{.body = BackendJson{{"result", {{"models", models}}}}.dump()};
  });
  const auto error = failureOf<ModelGatewayError>(readModelMetadata(BackendRestClient(), numberedIds(90)));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), ModelGatewayErrorKind::requestFailed);
  EXPECT_EQ(calls, 2);
}

TEST_F(ModelMetadataLookupTest, AnUnreachableBackendFailsWithTheNetworkError) {
  // No HTTP answer exists here, so the platform's error reaches the caller as it is, not turned
  // into a ModelGatewayError.
  platform::Preferences::instance().setString(common::kBackendEndpointKey,
                                              "http://127.0.0.1:" + std::to_string(server.unusedPort()));
  EXPECT_TRUE(failureOf<platform::HttpError>(readModelMetadata(BackendRestClient(), {"m1"})).has_value());
}

// The rows carry the hashes "md5-a" and "md5-b", not the one asked for, and both are returned: the
// lookup leaves the matching to the query condition. Several models may share a hash, hence an
// answer keyed by id and a fixed limit of 100.
TEST_F(ModelMetadataLookupTest, LegacyMd5LookupAsksTheClassByItsHash) {
  const std::string md5 = "0123456789abcdef0123456789abcdef";
  server.route("GET", kClassPath, [](const Request&) {
    return Response{.body = BackendJson{{"results", {metadataOf("a"), metadataOf("b")}}}.dump()};
  });
  const BackendJson byId = runTask(fetchLegacyModelMetadataByMd5(BackendRestClient(), md5));
  EXPECT_EQ(byId.size(), 2u);
  EXPECT_EQ(byId.at("b").at("md5"), "md5-b");
  ASSERT_EQ(server.requests().size(), 1u);
  const auto& request = server.requests().front();
  EXPECT_EQ(BackendJson::parse(queryItem(request, "where")), (BackendJson{{"md5", md5}}));
  EXPECT_EQ(queryItem(request, "keys"), kModelMetadataKeys);
  EXPECT_EQ(queryItem(request, "limit"), "100");

  server.route("GET", kClassPath, Response{.status = 500, .body = "{}"});
  const auto error = failureOf<ModelGatewayError>(fetchLegacyModelMetadataByMd5(BackendRestClient(), md5));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), ModelGatewayErrorKind::legacyRequestFailed);
}

}  // namespace
}  // namespace orvane::viewfinder
