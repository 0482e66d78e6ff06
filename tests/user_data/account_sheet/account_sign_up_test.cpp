/*
 * Checks how sign-up cleans an email address and turns the backend's reply into a user, then how a
 * password reset picks its request. The first two parts call plain functions without a server. The
 * reset tests point the stored backend settings at a local HTTP server, set its replies by route
 * and read back the requests that arrived.
 */
#include "user_data/account_sheet/account_sign_up.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

TEST(SignUpEmail, LookAlikeCharactersArePlainAndOnlyTheDomainIsLowerCased) {
  // Full-width letters, the small at sign and the ideographic full stop become their plain forms,
  // and outer spaces go. Case changes only behind a single @ with text on both sides: with two of
  // them, or nothing before it, capitals stay.
  const std::pair<const char*, const char*> cases[] = {
      {"  Ann@Example.ORG ", "Ann@example.org"},
      {"Ａｎｎ＠ＥＸＡＭＰＬＥ．ｏｒｇ", "Ann@example.org"},
      {"ann﹫example。org", "ann@example.org"},
      {"A@B@C.ORG", "A@B@C.ORG"},
      {"@Example.org", "@Example.org"},
      {"Ann@", "Ann@"},
  };
  for (const auto& [typed, expected] : cases) {
    EXPECT_EQ(normalizeSignUpEmail(QString::fromUtf8(typed)).toStdString(), expected) << typed;
  }
}

TEST(SignedUpUser, TheReplyWinsAndTheSentValuesFillTheGaps) {
  const SignUpDetails sent{.email = "ann@example.org", .emailLanguage = "de", .receiveAppNews = true,
                           .username = "ann_lee"};
  const CloudUser minimal = buildSignedUpUser(json{{"id", "u1"}}, sent);
  EXPECT_EQ(minimal, (CloudUser{.objectId = "u1", .username = "ann_lee", .email = "ann@example.org",
                                .receiveAppNews = true, .preferredLanguage = "de"}));
  // With both ids present objectId wins, and name fills in for the missing username. The news flag
  // is false against a sent true, so a present false must not count as missing.
  const CloudUser full = buildSignedUpUser(
      json{{"objectId", "u2"}, {"id", "u1"}, {"name", "ann"}, {"sessionToken", "r:1"}, {"level", 31},
           {"receiveAppNews", false}, {"preferredLanguage", "fr"}, {"email", "a@b.c"}},
      sent);
  EXPECT_EQ(full, (CloudUser{.objectId = "u2", .username = "ann", .email = "a@b.c", .sessionToken = "r:1",
                             .level = 31, .receiveAppNews = false, .preferredLanguage = "fr"}));
  // The sent details hold no id, so a reply without one cannot be completed and is rejected.
  EXPECT_THROW(buildSignedUpUser(json{{"username", "ann"}}, sent), CloudRequestException);
  // The user may come wrapped in "result" or "user"; level and news are read leniently.
  const CloudUser wrapped = buildSignedUpUser(
      json{{"result", {{"objectId", "u3"}, {"level", "32"}, {"receiveAppNews", " No "}}}}, sent);
  EXPECT_EQ(wrapped.objectId, "u3");
  EXPECT_EQ(wrapped.level, 32);
  EXPECT_FALSE(wrapped.receiveAppNews);
  // A numeric id becomes text, and 30.9 is cut to 30, where rounding would give 31.
  const CloudUser inUser =
      buildSignedUpUser(json{{"user", {{"id", 7}, {"level", 30.9}, {"receiveAppNews", 0}}}}, sent);
  EXPECT_EQ(inUser.objectId, "7");
  EXPECT_EQ(inUser.level, 30);
  EXPECT_FALSE(inUser.receiveAppNews);
  EXPECT_TRUE(buildSignedUpUser(json{{"id", "u4"}, {"receiveAppNews", "maybe"}}, sent).receiveAppNews)
      << "an unreadable flag keeps the value sent";
}

// A backend without the reset function: the plain reset request, which
// parse-server answers without naming the account.
class PasswordResetFallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These are written after the account member is constructed, so the service must pick them up
    // later than that.
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.url("/parse"));
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
  }

  LocalHttpServer server;
  AccountService account;
};

TEST_F(PasswordResetFallbackTest, AMissingResetFunctionFallsBackToThePlainRequest) {
  server.route("POST", "/parse/functions/orvaneRequestPasswordReset",
               {.status = 400, .body = R"({"code":141,"error":"Invalid function: \"orvaneRequestPasswordReset\""})"});
  server.route("POST", "/parse/requestPasswordReset", {.body = "{}"});
  EXPECT_FALSE(runTask(requestPasswordReset(account, " Ann@Example.ORG", "zh_Hant")));
  ASSERT_EQ(server.requests().size(), 2u);
  // The function gets the identifier as typed, leading space included; the fallback gets the
  // cleaned email. Both carry the language with a hyphen instead of the underscore.
  EXPECT_EQ(json::parse(server.requests()[0].body), (json{{"email", " Ann@Example.ORG"}, {"locale", "zh-Hant"}}));
  EXPECT_EQ(json::parse(server.requests()[1].body), (json{{"email", "ann@example.org"}, {"locale", "zh-Hant"}}));
}

TEST_F(PasswordResetFallbackTest, OtherFailuresOfTheResetFunctionReachTheCaller) {
  // The code is 141 again, as for a missing function, so the message has to tell the two apart.
  server.route("POST", "/parse/functions/orvaneRequestPasswordReset",
               {.status = 400, .body = R"({"code":141,"error":"Too many reset requests."})"});
  const auto failure =
      orvane::testing::failureOf<CloudRequestException>(requestPasswordReset(account, "ann", ""));
  ASSERT_TRUE(failure);
  EXPECT_STREQ(failure->what(), "Too many reset requests.");
  EXPECT_EQ(server.requestCount("/parse/requestPasswordReset"), 0u);
  EXPECT_FALSE(json::parse(server.requests()[0].body).contains("locale")) << "an empty language sends none";
}

}  // namespace
}  // namespace orvane::user_data
