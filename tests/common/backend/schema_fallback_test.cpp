#include "common/backend/schema_fallback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using platform::HttpResponse;

QCoro::Task<HttpResponse> answer(HttpResponse response) { co_return response; }

// A sender that records each body it is given and answers the replies in
// turn, the last one from then on.
struct RecordingSender {
  std::vector<HttpResponse> replies{};
  std::vector<BackendJson> bodies{};

  BackendJsonSender sender() {
    return [this](BackendJson body) {
      bodies.push_back(std::move(body));
      return answer(replies.at(std::min(bodies.size(), replies.size()) - 1));
    };
  }
};

BackendJson bodyWith(const std::string& field) { return BackendJson{{"title", "Hut"}, {field, true}}; }

// The backend's memory of refused fields lasts for the process, so every case
// names its own field.
TEST(SchemaFallback, OnlyARefusedOptionalFieldIsLeftOutAndResent) {
  const HttpResponse refused{.status = 400, .body = R"({"code":255,"error":"addField shown refused"})"};
  struct Case {
    std::string name;
    std::string field;
    BackendJson body;
    HttpResponse first;
    int expectedStatus;
    std::vector<std::string> sent;  // each body as sent
  };
  const std::vector<Case> cases = {
      {"refused", "shownA", bodyWith("shownA"), refused, 200,
       {R"({"title":"Hut","shownA":true})", R"({"title":"Hut"})"}},
      {"accepted", "shownB", bodyWith("shownB"), {.status = 201, .body = "{}"}, 201,
       {R"({"title":"Hut","shownB":true})"}},
      {"another failure", "shownC", bodyWith("shownC"), {.status = 500, .body = R"({"error":"boom"})"}, 500,
       {R"({"title":"Hut","shownC":true})"}},
      {"body without the field", "shownD", BackendJson{{"title", "Hut"}}, refused, 400, {R"({"title":"Hut"})"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSender recording{.replies = {c.first, {.status = 200, .body = "{}"}}};
    const HttpResponse reply = testing::runTask(sendWithSchemaFallback(c.body, c.field, recording.sender()));
    EXPECT_EQ(reply.status, c.expectedStatus);
    std::vector<std::string> sent;
    for (const auto& body : recording.bodies) sent.push_back(body.dump());
    EXPECT_EQ(sent, c.sent);
  }
}

TEST(SchemaFallback, ARefusedFieldIsLeftOutFromThenOnAndOnlyThatField) {
  testing::LogCapture logs;
  RecordingSender first{.replies = {{.status = 400, .body = R"({"error":"addField"})"}, {.status = 200}}};
  testing::runTask(sendWithSchemaFallback(bodyWith("shownE"), "shownE", first.sender()));
  ASSERT_EQ(first.bodies.size(), 2u);
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines().at(0).find("\"shownE\""), std::string::npos) << logs.lines().at(0);

  RecordingSender later{.replies = {{.status = 200}}};
  BackendJson both = bodyWith("shownE");
  both["shownF"] = false;
  testing::runTask(sendWithSchemaFallback(both, "shownE", later.sender()));
  testing::runTask(sendWithSchemaFallback(both, "shownF", later.sender()));
  ASSERT_EQ(later.bodies.size(), 2u);
  EXPECT_EQ(later.bodies[0].dump(), R"({"title":"Hut","shownF":false})");
  EXPECT_EQ(later.bodies[1].dump(), R"({"title":"Hut","shownE":true,"shownF":false})");
}

// A refusal is remembered for the backend that made it: another backend in
// the settings is asked with the field again.
TEST(SchemaFallback, ARefusalHoldsForItsBackendOnly) {
  auto& prefs = platform::Preferences::instance();
  prefs.setString(kBackendEndpointKey, "https://one.example/parse");
  RecordingSender first{.replies = {{.status = 400, .body = R"({"error":"addField"})"}, {.status = 200}}};
  testing::runTask(sendWithSchemaFallback(bodyWith("shownG"), "shownG", first.sender()));
  ASSERT_EQ(first.bodies.size(), 2u);

  prefs.setString(kBackendEndpointKey, "https://two.example/parse");
  RecordingSender other{.replies = {{.status = 200}}};
  testing::runTask(sendWithSchemaFallback(bodyWith("shownG"), "shownG", other.sender()));
  ASSERT_EQ(other.bodies.size(), 1u);
  EXPECT_TRUE(other.bodies[0].contains("shownG"));

  prefs.setString(kBackendEndpointKey, "https://one.example/parse");
  RecordingSender again{.replies = {{.status = 200}}};
  testing::runTask(sendWithSchemaFallback(bodyWith("shownG"), "shownG", again.sender()));
  ASSERT_EQ(again.bodies.size(), 1u);
  EXPECT_FALSE(again.bodies[0].contains("shownG"));
}

}  // namespace
}  // namespace orvane::common
