#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_settings.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"

namespace orvane::testing {
namespace {

using nlohmann::json;
using platform::HttpClient;
using platform::HttpHeaders;
using platform::HttpResponse;

class BackendPeerFixtureTest : public BackendPeerTest {
 protected:
  HttpHeaders headers(const std::string& sessionToken = {}) const {
    HttpHeaders result{{"X-Parse-Application-Id", peer().applicationId()},
                       {"X-Parse-REST-API-Key", peer().restKey()},
                       {"Content-Type", "application/json"}};
    if (!sessionToken.empty()) result.emplace_back("X-Parse-Session-Token", sessionToken);
    return result;
  }

  HttpResponse post(const std::string& path, const json& body, const std::string& sessionToken = {}) const {
    return runTask(http.post(peer().baseUrl() + path, body.dump(), headers(sessionToken)));
  }
  HttpResponse get(const std::string& pathAndQuery, const std::string& sessionToken = {}) const {
    return runTask(http.get(peer().baseUrl() + pathAndQuery, headers(sessionToken)));
  }

  HttpClient http;
};

// The peer speaks the backend's REST conventions end to end: a sign-up opens a
// session, a sign-in opens another, and a session that was logged out is
// refused with the invalid-session code while the other stays valid.
TEST_F(BackendPeerFixtureTest, SignsUpSignsInAndRefusesALoggedOutSession) {
  EXPECT_EQ(common::backendBaseUrl(), peer().baseUrl()) << "the app's settings point at the peer";

  const HttpResponse signUp = post("/users", {{"username", "peer-user"}, {"password", "correct horse"}});
  ASSERT_EQ(signUp.status, 201) << signUp.body;
  const json created = json::parse(signUp.body);
  const std::string signUpToken = created.at("sessionToken");

  QUrlQuery login;
  login.addQueryItem("username", "peer-user");
  login.addQueryItem("password", "correct horse");
  const HttpResponse signIn = get("/login?" + login.toString(QUrl::FullyEncoded).toStdString());
  ASSERT_EQ(signIn.status, 200) << signIn.body;
  const json user = json::parse(signIn.body);
  EXPECT_EQ(user.at("objectId"), created.at("objectId"));
  const std::string signInToken = user.at("sessionToken");
  EXPECT_NE(signInToken, signUpToken);

  const HttpResponse logout = post("/logout", json::object(), signInToken);
  ASSERT_EQ(logout.status, 200) << logout.body;

  const HttpResponse stale = get("/users/me", signInToken);
  EXPECT_EQ(stale.status, 400);
  EXPECT_EQ(json::parse(stale.body).value("code", 0), 209) << stale.body;
  const HttpResponse other = get("/users/me", signUpToken);
  EXPECT_EQ(other.status, 200) << other.body;
}

TEST_F(BackendPeerFixtureTest, RefusesAWrongPasswordAndAWrongKey) {
  ASSERT_EQ(post("/users", {{"username", "careful"}, {"password", "right one"}}).status, 201);

  const HttpResponse wrongPassword = post("/login", {{"username", "careful"}, {"password", "wrong one"}});
  EXPECT_EQ(wrongPassword.status, 404);
  EXPECT_EQ(json::parse(wrongPassword.body).value("code", 0), 101) << wrongPassword.body;

  HttpHeaders wrongKey = headers();
  wrongKey[1].second = "not-the-rest-key";
  const HttpResponse refused = runTask(http.get(peer().baseUrl() + "/users/me", wrongKey));
  EXPECT_EQ(refused.status, 403) << refused.body;
}

}  // namespace
}  // namespace orvane::testing
