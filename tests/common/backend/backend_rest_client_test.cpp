#include "common/backend/backend_rest_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/json_parse.h"
#include "common/backend/backend_error.h"
#include "common/backend/backend_settings.h"
#include "common/backend/backend_test_support.h"
#include "common/backend/ports.h"
#include "common/backend/signed_in_user.h"
#include "platform/core/http_error.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using testing::LocalHttpServer;
using testing_support::kAppId;
using testing_support::kRestKey;
using testing_support::kToken;
using Response = LocalHttpServer::Response;

// The shared backend fixture with the endpoint written with a trailing "/",
// which the request URLs must not double.
class BackendRestClientTest : public testing_support::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    platform::Preferences::instance().setString(kBackendEndpointKey, server.url("/parse/"));
  }

  BackendRestClient client;
};

TEST_F(BackendRestClientTest, EveryRequestCarriesTheAuthAndSessionHeaders) {
  server.route("POST", "/parse/classes/Note", {.status = 409, .body = R"({"error":"addField"})"});
  BackendJson body;
  body["name"] = "Peak";
  body["author"] = userPointer("u7");
  testing::LogCapture logs;

  const auto reply = testing::runTask(client.postBackendJson(server.url("/parse/classes/Note"), body));

  EXPECT_EQ(reply.status, 409) << "the raw reply, not decoded";
  const auto& seen = server.requests().at(0);
  EXPECT_EQ(seen.body, R"({"name":"Peak","author":{"__type":"Pointer","className":"_User","objectId":"u7"}})");
  EXPECT_EQ(seen.header("X-Parse-Application-Id"), kAppId);
  EXPECT_EQ(seen.header("X-Parse-REST-API-Key"), kRestKey);
  EXPECT_EQ(seen.header("Content-Type"), "application/json");
  EXPECT_EQ(seen.header("X-Parse-Session-Token"), kToken);
  for (const auto& line : logs.lines()) {
    EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    EXPECT_EQ(line.find(kRestKey), std::string::npos) << line;
  }
}

TEST_F(BackendRestClientTest, TheSessionHeaderIsLeftOutWithoutAToken) {
  server.route("PUT", "/parse/classes/Note/m1", {.body = "{}"});
  for (const auto& signedIn : {std::optional<SignedInUser>(SignedInUser{"u7", ""}), std::optional<SignedInUser>()}) {
    user = signedIn;
    testing::runTask(client.putBackendJson(server.url("/parse/classes/Note/m1"), BackendJson::object()));
    EXPECT_EQ(server.requests().back().method, "PUT");
    EXPECT_EQ(server.requests().back().header("X-Parse-Session-Token"), std::nullopt);
    EXPECT_EQ(server.requests().back().header("X-Parse-Application-Id"), kAppId);
    EXPECT_TRUE(server.requests().back().header("X-Orvane-Device-Name").has_value());
  }
  testing::ScopedPortFill<BackendUserDataPort> noAccount(backendUserDataPort,
                                                          [](BackendUserDataPort& port) { port.signedInUser = {}; });
  EXPECT_EQ(backendClientHeaders().size(), 4u) << "before the account service is there nobody is signed in";
}

TEST_F(BackendRestClientTest, AClientOfOneSessionSpeaksForItInsteadOfTheSignedInUser) {
  server.route("POST", "/parse/functions/ping", {.status = 400, .body = R"({"code":209})"});
  struct Case {
    const char* name;
    std::string token;
    std::optional<std::string> sent;  // none: no session header
  };
  for (const Case& c : {Case{"another session", "r:other", "r:other"}, Case{"no session", "", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    const BackendRestClient session({}, c.token);
    const auto reply = testing::runTask(
        session.sendBackendRequest("POST", server.url("/parse/functions/ping"), R"({"n":1})", 5s));
    EXPECT_EQ(reply.status, 400) << "the raw reply, not decoded";
    const auto& seen = server.requests().back();
    EXPECT_EQ(seen.body, R"({"n":1})");
    EXPECT_EQ(seen.header("X-Parse-Session-Token"), c.sent) << "the signed-in user's token is " << kToken;
    EXPECT_EQ(seen.header("X-Parse-Application-Id"), kAppId);
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
  }
}

TEST_F(BackendRestClientTest, ErrorRepliesBecomeBackendErrors) {
  struct Case {
    Response reply;
    BackendErrorKind kind;
    std::string detail;
  };
  const std::vector<Case> cases = {
      {{.status = 404, .body = R"({"code":101,"error":"Object not found."})"},
       BackendErrorKind::serverMessage,
       "Object not found."},
      {{.status = 500}, BackendErrorKind::serverRequestFailed, "500"},
      {{.status = 403, .body = R"({"error":""})"}, BackendErrorKind::serverRequestFailed, "403"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    server.route("DELETE", "/parse/classes/Album/m1", c.reply);
    const auto error = testing::failureOf<BackendError>(client.deleteBackendObject("Album", "m1"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), c.kind);
    EXPECT_EQ(error->detail(), c.detail);
  }
  server.route("DELETE", "/parse/classes/Album/m1", {.status = 200});
  testing::runTask(client.deleteBackendObject("Album", "m1"));
  EXPECT_EQ(server.requests().back().body, "");
}

TEST_F(BackendRestClientTest, ACreateReplyMustNameTheNewObject) {
  struct Case {
    std::string reply;
    std::optional<std::string> id;  // none: serverNoObjectId
  };
  const std::vector<Case> cases = {
      {R"({"objectId":"c1","createdAt":"2024-05-01T10:00:00.000Z"})", "c1"},
      {R"({"objectId":42})", "42"},
      {R"({"createdAt":"2024-05-01T10:00:00.000Z"})", std::nullopt},
      {R"({"objectId":""})", std::nullopt},
      {R"({"objectId":null})", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    server.route("POST", "/parse/classes/Report", {.status = 201, .body = c.reply});
    BackendJson body;
    body["notes"] = "moved";
    auto create = client.createBackendObject("Report", body);
    if (c.id) {
      EXPECT_EQ(testing::runTask(std::move(create)), *c.id);
      continue;
    }
    const auto error = testing::failureOf<BackendError>(std::move(create));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), BackendErrorKind::serverNoObjectId);
    EXPECT_EQ(error->detail(), "Report");
    EXPECT_STREQ(error->what(), "serverNoObjectId: Report");
  }
  EXPECT_EQ(server.requests().back().body, R"({"notes":"moved"})");
}

TEST_F(BackendRestClientTest, IdsFromDataCannotLeaveTheirPath) {
  server.route("DELETE", "/parse/classes/Album/a%2F..%2F..%2Fusers%2Fme", {.status = 200});
  testing::runTask(client.deleteBackendObject("Album", "a/../../users/me"));
  EXPECT_EQ(server.requests().back().path, "/parse/classes/Album/a%2F..%2F..%2Fusers%2Fme");
}

TEST_F(BackendRestClientTest, QueriesCarryTheirConditionKeysAndLimitEncoded) {
  server.route("GET", "/parse/classes/Note", {.body = R"({"results":[{"objectId":"n2"}]})"});
  BackendJson where;
  where["title"] = "a&b=c d";
  where["objectId"] = BackendJson{{"$ne", "n1"}};

  const BackendJson reply = testing::runTask(client.queryBackendObjects("Note", where, "objectId,title", 5));

  EXPECT_EQ(reply.dump(), R"({"results":[{"objectId":"n2"}]})");
  const auto& seen = server.requests().back();
  EXPECT_EQ(queryItem(seen, "where"), R"({"title":"a&b=c d","objectId":{"$ne":"n1"}})");
  EXPECT_EQ(queryItem(seen, "keys"), "objectId,title");
  EXPECT_EQ(queryItem(seen, "limit"), "5");
  EXPECT_EQ(seen.header("X-Parse-Session-Token"), kToken);

  server.route("GET", "/parse/classes/Note/a%2Fb", {.body = R"({"title":"x"})"});
  EXPECT_EQ(testing::runTask(client.fetchBackendObject("Note", "a/b", "title")).dump(), R"({"title":"x"})");
  EXPECT_EQ(queryItem(server.requests().back(), "keys"), "title");

  server.route("GET", "/parse/classes/Note/n1", {.status = 404, .body = R"({"error":"Object not found."})"});
  const auto error = testing::failureOf<BackendError>(client.fetchBackendObject("Note", "n1", "title"));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->detail(), "Object not found.");
}

TEST_F(BackendRestClientTest, ARepliesBodyMustBeAJsonMap) {
  for (const std::string body : {"[1,2]", "<html>", "\"text\""}) {
    platform::HttpResponse response{.status = 200, .body = body, .url = "https://api.example-backend.io/parse/x"};
    try {
      decodeBackendResponse(response);
      ADD_FAILURE() << body;
    } catch (const platform::HttpError& error) {
      EXPECT_EQ(error.kind(), platform::HttpErrorKind::badData) << body;
    }
  }
  EXPECT_EQ(decodeBackendResponse({.status = 201}), BackendJson::object());
}

// A reply nested tens of thousands of levels deep once overflowed the stack
// of whatever copied or printed it; every decoding path turns it away.
TEST_F(BackendRestClientTest, DeeplyNestedRepliesAreBadData) {
  const auto nestedIn = [](const std::string& key, std::size_t levels) {
    return R"({")" + key + R"(":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
  };
  const std::string deep = nestedIn("name", 66'000);
  server.route("POST", "/parse/files/deep.bin", {.status = 201, .body = deep});
  server.route("GET", "/parse/classes/Marker", {.body = nestedIn("results", 66'000)});
  server.route("GET", "/parse/classes/Marker/m1", {.body = nestedIn("model", 66'000)});
  server.route("GET", "/parse/classes/Marker/m2", {.status = 404, .body = deep});

  const auto expectBadData = [](std::optional<platform::HttpError> error, const char* what) {
    ASSERT_TRUE(error.has_value()) << what;
    EXPECT_EQ(error->kind(), platform::HttpErrorKind::badData) << what;
    EXPECT_NE(std::string(error->what()).find("nests deeper"), std::string::npos) << error->what();
  };
  expectBadData(testing::failureOf<platform::HttpError>(client.uploadBackendFile("deep.bin", "x", "text/plain")),
                "upload");
  expectBadData(
      testing::failureOf<platform::HttpError>(client.queryBackendObjects("Marker", BackendJson::object(), "name", 1)),
      "query");
  expectBadData(testing::failureOf<platform::HttpError>(client.fetchBackendObject("Marker", "m1", "model")), "fetch");
  expectBadData(testing::failureOf<platform::HttpError>(client.fetchBackendObject("Marker", "m2", "model")),
                "error reply");

  // The limit itself still decodes.
  const std::string atLimit = nestedIn("name", base::kMaxJsonNesting - 1);
  EXPECT_EQ(decodeBackendResponse({.status = 200, .body = atLimit}).size(), 1u);
}

TEST_F(BackendRestClientTest, UploadsGoUnderASafeNameWithTheirOwnContentType) {
  server.route("POST", "/parse/files/my_photo__1_.jpg",
               {.status = 201, .body = R"({"url":"https://files.example/abc_my_photo.jpg","name":"abc_my_photo.jpg"})"});
  const std::string bytes("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);

  const BackendJson reference = testing::runTask(client.uploadBackendFile("my photo (1).jpg", bytes, "image/jpeg"));

  EXPECT_EQ(reference.dump(), R"({"__type":"File","name":"abc_my_photo.jpg","url":"https://files.example/abc_my_photo.jpg"})");
  const auto& seen = server.requests().at(0);
  EXPECT_EQ(seen.body, bytes);
  EXPECT_EQ(seen.header("Content-Type"), "image/jpeg");
  EXPECT_EQ(seen.header("X-Parse-Session-Token"), kToken);

  server.route("POST", "/parse/files/plan.pdf", {.status = 201, .body = R"({"name":"x_plan.pdf"})"});
  EXPECT_EQ(testing::runTask(client.uploadBackendFile("plan.pdf", "%PDF", "application/pdf")).dump(),
            R"({"__type":"File","name":"x_plan.pdf"})");
}

TEST(UploadLimits, NamesAndTimeLimits) {
  EXPECT_EQ(safeUploadName("my photo (1).jpg"), "my_photo__1_.jpg");
  EXPECT_EQ(safeUploadName("Gipfel-Über_2.obj"), "Gipfel-_ber_2.obj");
  EXPECT_EQ(safeUploadName("\xF0\x9F\x9A\x80.png"), "__.png");
  EXPECT_EQ(uploadTimeoutFor(1'000'000), 30s);
  EXPECT_EQ(uploadTimeoutFor(1'000'001), 120s);
}

}  // namespace
}  // namespace orvane::common
