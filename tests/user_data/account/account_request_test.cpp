/*
 * Follows an account request from its fields to the wire and back: headers, address, refusals
 * before sending, reply decoding and the reading of errors. Tests on the fixture point the backend
 * preferences at a local server, whose record shows what really arrived. Header and address
 * building, reply decoding and the error classifiers are also called directly, so their edge cases
 * need no round trip. Failures come out as CloudRequestException with an optional code, or as
 * HttpError when a successful reply has the wrong shape.
 */
#include <gtest/gtest.h>

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/backend/backend_settings.h"
#include "platform/core/http_error.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/account/account_reply.h"
#include "user_data/account/account_request.h"
#include "user_data/account/account_request_errors.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using platform::Preferences;

// Members are destroyed in reverse order, so the service goes before the keyring and the server
// do.
class AccountRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = Preferences::instance();
    // SetUp runs after the service member is built, so these settings take effect only if the
    // service reads them when it sends. The slash at the end is deliberate: joined with "/login"
    // it must still give one slash.
    prefs.setString(common::kBackendEndpointKey, server.url("/parse/"));
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
  }

  testing::LocalHttpServer server;
  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
};

TEST_F(AccountRequestTest, HeadersComeInTheirOrderAndOnlyWhenGiven) {
  server.route("POST", "/parse/login", {.body = R"({"ok":true})"});
  // The empty hardware id and the padded device name are the edge cases here: the first must leave
  // its header out, the second must arrive trimmed.
  AccountRequest request{.method = "POST",
                         .path = "/login",
                         .body = json{{"username", "ann"}},
                         .sessionToken = "r:abc",
                         .installationId = "orvaneearth-AAAAAAAAAAAA",
                         .hardwareId = "",
                         .platform = "macos",
                         .deviceName = "  Ann's Mac  "};
  EXPECT_EQ(runTask(service.sendAccountRequest(request)), (json{{"ok", true}}));

  const auto& received = server.requests().back();
  EXPECT_EQ(received.path, "/parse/login") << "one slash between the endpoint and the path";
  EXPECT_EQ(json::parse(received.body), (json{{"username", "ann"}}));
  // The builder's result is compared as a whole, which catches an extra header as well as a
  // missing one. The loop below then looks up each of these headers in the request the server
  // received.
  EXPECT_EQ(accountRequestHeaders(request),
            (platform::HttpHeaders{{"X-Parse-Application-Id", "app-id"},
                                   {"X-Parse-REST-API-Key", "rest-key"},
                                   {"Content-Type", "application/json"},
                                   {"X-Parse-Session-Token", "r:abc"},
                                   {"X-Parse-Installation-Id", "orvaneearth-AAAAAAAAAAAA"},
                                   {"X-Orvane-Platform", "macos"},
                                   {"X-Orvane-Device-Name", "Ann's Mac"}}));
  for (const auto& [name, value] : accountRequestHeaders(request)) {
    EXPECT_EQ(received.header(name), value) << name;
  }
  EXPECT_FALSE(received.header("X-Orvane-Hardware-Id")) << "an empty hardware id sends nothing";
}

TEST_F(AccountRequestTest, TheDeviceNameIsTrimmedAndEncodedWhenNotPlainAscii) {
  struct Case {
    std::optional<std::string> name;
    std::optional<std::string> header;  // none: no header
  };
  // Emptiness is tested before trimming: "" gives no header, but three spaces give a header with
  // an empty value. Text beyond ASCII gets the prefix "u8:" and its UTF-8 bytes percent-encoded,
  // so "ö" becomes %C3%B6, the curly apostrophe %E2%80%99 and the space %20.
  for (const Case& c : {Case{std::nullopt, std::nullopt}, Case{"", std::nullopt}, Case{"   ", ""},
                        Case{" Studio 2 ", "Studio 2"}, Case{"Jörg’s Mac", "u8:J%C3%B6rg%E2%80%99s%20Mac"}}) {
    SCOPED_TRACE(c.name.value_or("(none)"));
    const auto headers = accountRequestHeaders({.method = "GET", .path = "/x", .deviceName = c.name});
    // Stays unset when the header is missing, which keeps that case apart from a header with an
    // empty value.
    std::optional<std::string> sent;
    for (const auto& [name, value] : headers) {
      if (name == "X-Orvane-Device-Name") sent = value;
    }
    EXPECT_EQ(sent, c.header);
  }
}

TEST_F(AccountRequestTest, AQueryReplacesTheAddresssQuery) {
  const AccountRequest request{.method = "GET",
                               .path = "/users?limit=1",
                               .query = {{{"where", R"({"username":{"$in":["A+b","a b"]}})"}, {"limit", "5"}}}};
  // The "limit=1" in the path is gone and the given pairs follow in their order. A plus sign
  // becomes %2B and a space %20, so a reader that takes "+" for a space still gets "A+b" and "a b"
  // right.
  EXPECT_EQ(accountRequestUrl("https://cloud.example/parse/", request),
            "https://cloud.example/parse/users?where=%7B%22username%22%3A%7B%22%24in%22%3A%5B%22A%2Bb%22%2C%22a%20b%22%5D%7D%7D&limit=5");
  // Without a query the path is appended as it stands, and an endpoint with no slash at its end
  // joins just as well.
  EXPECT_EQ(accountRequestUrl("https://cloud.example/parse", {.method = "GET", .path = "/users/me"}),
            "https://cloud.example/parse/users/me");
}

TEST_F(AccountRequestTest, RequestsThatCannotBeSentFailBeforeAnythingIsSent) {
  struct Case {
    const char* name;
    std::string endpoint;
    std::string method;
    const char* message;
    std::optional<int> code;
  };
  // Method names are matched by case, so "get" is refused like "PATCH". Neither refusal carries a
  // code, while the missing endpoint has one that callers can test for.
  for (const Case& c : {Case{"PATCH", server.url("/parse"), "PATCH", "Unsupported HTTP method: PATCH", std::nullopt},
                        Case{"lower-case get", server.url("/parse"), "get", "Unsupported HTTP method: get", std::nullopt},
                        Case{"no endpoint", "", "GET", "Parse account service is not configured.",
                             codeValue(CloudErrorCode::serviceNotSetUp)}}) {
    SCOPED_TRACE(c.name);
    // Rewritten for each case while the service already exists, so the endpoint has to be read
    // anew for each request.
    Preferences::instance().setString(common::kBackendEndpointKey, c.endpoint);
    const auto error =
        testing::failureOf<CloudRequestException>(service.sendAccountRequest({.method = c.method, .path = "/users/me"}));
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), c.message);
    EXPECT_EQ(error->code(), c.code);
  }
  // Checked once after the loop, so a request from any of the cases would show up here.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(AccountRequestTest, RepliesReadAsObjectsOrAsAccountErrors) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::optional<json> answer;   // a 2xx reply's object
    std::string message;          // else the failure's
    std::optional<int> code;
  };
  // An empty 200 reads as an empty object. For failures, text and code are found independently:
  // "soon" gives no code but the text "x" stays, and an empty error text falls back to the status
  // sentence while code 119 stays. The code may be a numeric string or a real number, so "141"
  // reads as 141 and 101.9 as 101.
  const Case cases[] = {
      {"empty 200", 200, "", json::object(), "", std::nullopt},
      {"object 201", 201, R"({"objectId":"u1"})", json{{"objectId", "u1"}}, "", std::nullopt},
      {"empty 502", 502, "", std::nullopt, "Parse request failed (502).", std::nullopt},
      {"HTML 503", 503, "<html>busy</html>", std::nullopt, "Parse request failed (503).", std::nullopt},
      {"error and code", 400, R"({"code":209,"error":"Invalid session token"})", std::nullopt,
       "Invalid session token", 209},
      {"message only", 400, R"({"code":"141","message":"Function failed"})", std::nullopt, "Function failed", 141},
      {"real code", 404, R"({"code":101.9})", std::nullopt, "Parse request failed (404).", 101},
      {"unreadable code", 400, R"({"code":"soon","error":"x"})", std::nullopt, "x", std::nullopt},
      {"empty error text", 400, R"({"code":119,"error":""})", std::nullopt, "Parse request failed (400).", 119},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::HttpResponse response{.status = c.status, .body = c.body, .url = "https://cloud.example/x"};
    // A set answer marks a case that must succeed; the others must throw, and returning normally
    // is reported as a failure.
    if (c.answer) {
      EXPECT_EQ(decodeAccountReply(response), *c.answer);
      continue;
    }
    try {
      decodeAccountReply(response);
      ADD_FAILURE() << "no failure";
    } catch (const CloudRequestException& error) {
      EXPECT_EQ(error.what(), c.message);
      EXPECT_EQ(error.code(), c.code);
    }
  }
  // A successful status with valid JSON that is not an object counts as a transport-level error,
  // not as an answer from the account backend.
  EXPECT_THROW(decodeAccountReply({.status = 200, .body = "[1]"}), platform::HttpError);
}

TEST(AccountRequestErrors, SummariesAndClassifiersReadTheReplyInTheMessage) {
  struct Case {
    const char* name;
    CloudRequestException error;
    std::optional<std::string> summary;
    bool objectNotFound;
    bool resetFunctionMissing;
  };
  // The summary and the not-found test read the JSON inside the message, not the exception's own
  // code: the second case carries 404 outside and 101 inside, and 101 decides. The missing reset
  // function needs both code 141 and matching words, since 141 also comes with ordinary function
  // failures such as an unknown e-mail, and the right words under 142 do not count.
  const Case cases[] = {
      {"code without error text", CloudRequestException(R"({"code":119,"error":""})"), "Parse 119", false, false},
      {"code and error", CloudRequestException(R"({"code":101,"error":"Object not found."})", 404),
       "Parse 101: Object not found.", true, false},
      {"not JSON", CloudRequestException("Service Unavailable", 503), std::nullopt, false, false},
      {"JSON without code", CloudRequestException(R"({"error":"x"})"), std::nullopt, false, false},
      {"missing function", CloudRequestException(R"(Invalid function: "orvaneRequestPasswordReset")", 141),
       std::nullopt, false, true},
      {"function not found", CloudRequestException("Not Found", 141), std::nullopt, false, true},
      {"function failed otherwise", CloudRequestException("No user with that e-mail.", 141), std::nullopt, false,
       false},
      {"missing words, other code", CloudRequestException("function not found", 142), std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(backendErrorSummary(c.error), c.summary);
    EXPECT_EQ(isObjectNotFound(c.error), c.objectNotFound);
    EXPECT_EQ(isPasswordResetFunctionMissing(c.error), c.resetFunctionMissing);
  }
}

TEST(AccountRequestErrors, IdentityFailuresPickTheirMessage) {
  struct Case {
    std::exception_ptr error;
    const char* key;
  };
  // The text "x" is the same for each code, so the code alone can decide the message key.
  const auto refusal = [](int code) { return std::make_exception_ptr(CloudRequestException("x", code)); };
  // Codes 209 and 4512 share the expired message. A general function failure, an exception without
  // a code and a network timeout all end in the unavailable message.
  const Case cases[] = {
      {refusal(101), "account_invalid_login"},
      {refusal(209), "identity_expired"},
      {refusal(4512), "identity_expired"},
      {refusal(4513), "identity_conflict"},
      {refusal(4514), "huawei_verify_email"},
      {refusal(141), "identity_unavailable"},
      {std::make_exception_ptr(CloudRequestException("no code")), "identity_unavailable"},
      {std::make_exception_ptr(platform::HttpError(platform::HttpErrorKind::timeout, "https://x", 0, "slow")),
       "identity_unavailable"},
  };
  for (const Case& c : cases) EXPECT_EQ(identityErrorMessage(c.error), c.key);
}

TEST(AccountRequestErrors, IntegersAreReadLeniently) {
  struct Case {
    json value;
    std::optional<int> read;
  };
  // Fractions are cut toward zero, so 31.6 gives 31 and -31.6 gives -31. Strings may have spaces
  // around the number but nothing else, so "12abc" is refused whole and not read as 12.
  // Out-of-range values give nothing: 4294967296 is 2 to the 32nd and would wrap to 0 in a 32-bit
  // int. A boolean is refused too and does not count as 1.
  const Case cases[] = {{209, 209},          {-3, -3},       {31.6, 31},          {-31.6, -31},
                        {"209", 209},        {" 12.9 ", 12}, {"12abc", std::nullopt}, {"", std::nullopt},
                        {true, std::nullopt}, {nullptr, std::nullopt}, {json::array(), std::nullopt},
                        {1e12, std::nullopt}, {4294967296LL, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(lenientJsonInt(c.value), c.read) << c.value.dump();
}

}  // namespace
}  // namespace orvane::user_data
