/*
 * Runs openModelReviewNotice against a local HTTP server and a freshly reset home map, checking
 * the request, the camera move and the message shown. An approval goes from the owner check
 * through the backend call and the prepare callback to a camera move, while a review result goes
 * to the submissions page instead. The returned bool is true when the notice is settled, even by a
 * refusal that is shown to the user, and false after a failure or a sign-out on the way.
 */
#include "home/model_review/model_review_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "common/backend/ports.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_fixture.h"
#include "community/feedback/ui/my_submissions_page.h"
#include "community/feedback/ui/routes.h"
#include "map/state/home_map_controller.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/home_map/ports.h"

namespace orvane::home {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

// Starts with the /parse that SetUp appends to the server's base URL; the two must agree or
// requests miss the route.
constexpr const char* kFunctionPath = "/parse/functions/orvaneApprovedModelForNotification";

// A signed-in user, the backend on the local server and a home map that
// records where it was sent.
class ModelReviewNoticeTest : public common::testing::MessengerViewTest {
 protected:
  // The endpoint has to be stored before a notice is opened, because that is how the backend call
  // reaches the local server.
  void SetUp() override {
    openMessengerWindow({600, 500}, new common::testing::SizedPage({600, 500}));
    platform::Preferences::instance().setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    map::HomeMapController::instance().resetForTesting();
  }
  // Preferences and the map controller are process-wide, so whatever stays in them would reach the
  // next test.
  void TearDown() override {
    platform::Preferences::instance().remove(common::kBackendEndpointKey);
    map::HomeMapController::instance().resetForTesting();
    MessengerViewTest::TearDown();
  }
  // May be called repeatedly in one test; the table test relies on the latest answer replacing the
  // earlier one.
  void reply(int status, json body) {
    server.route("POST", kFunctionPath, LocalHttpServer::Response{.status = status, .body = body.dump()});
  }
  // Runs the notice to its end before returning. The callback counts its runs and can drop the
  // user at that moment, which places a sign-out before the camera move.
  bool open(ModelReviewMessage message) {
    return runTask(openModelReviewNotice(home, std::move(message), [this]() -> QCoro::Task<> {
      ++prepared;
      if (signOutBeforeMoving) user.reset();
      co_return;
    }));
  }
  QString shownMessage() const { return messenger->current() ? messenger->current()->text() : QString(); }
  // Reads the move still waiting in the camera state, as no map takes it up here; nullopt means
  // that none was requested.
  std::optional<common::GeoPoint> movedTo() const {
    const auto& move = map::homeMapCamera().pendingCameraMove();
    return move ? std::optional(move->target) : std::nullopt;
  }

  LocalHttpServer server;
  std::optional<common::SignedInUser> user = common::SignedInUser{.objectId = "u1", .sessionToken = "tok"};
  // The port reads the user member at call time, so resetting it signs out in the middle of a
  // test. Being declared after user, the fill is destroyed first, while the member its lambda
  // reads still exists.
  orvane::testing::ScopedPortFill<common::BackendUserDataPort> account{
      common::backendUserDataPort, [this](auto& port) { port.signedInUser = [this] { return user; }; }};
  int prepared = 0;
  bool signOutBeforeMoving = false;
  const json approved = json::parse(R"({"result": {"markerId": "m1", "modelId": "mod1",
      "location": {"latitude": 46.5, "longitude": 7.25}, "model": {"objectId": "mod1"}}})");
};

TEST_F(ModelReviewNoticeTest, AnApprovalForMeFliesTheMapToTheModel) {
  reply(200, approved);
  EXPECT_TRUE(open({"model_approved", "u1", "m1", "mod1"}));
  ASSERT_EQ(server.requestCount(kFunctionPath), 1u);
  const auto& request = server.requests().back();
  // Compares the whole body, so an additional field would fail too; the session token travels in a
  // header instead.
  EXPECT_EQ(json::parse(request.body), (json{{"markerId", "m1"}, {"modelId", "mod1"}}));
  EXPECT_EQ(request.header("X-Parse-Session-Token"), "tok");
  EXPECT_EQ(prepared, 1);
  ASSERT_TRUE(movedTo().has_value());
  EXPECT_EQ(movedTo()->latitude, 46.5);
  EXPECT_EQ(shownMessage(), "");
}

TEST_F(ModelReviewNoticeTest, ANoticeForSomeoneElseNeverAsksTheBackend) {
  // The notice names u2 while u1 is signed in: it counts as handled and shows a message, but sends
  // no request.
  EXPECT_TRUE(open({"model_approved", "u2", "m1", "mod1"}));
  EXPECT_EQ(server.requests().size(), 0u);
  EXPECT_EQ(shownMessage(), "model_approval_unavailable");

  // Signed out, the notice is for this device's guest id only.
  user.reset();
  EXPECT_TRUE(open({"model_approved", "u1", "m1", "mod1"}));
  EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(ModelReviewNoticeTest, RefusalsAndFailuresAreToldApart) {
  struct Case {
    const char* what;
    int status;
    json body;
    bool handled;
    const char* message;
  };
  // Codes 202 and 238 and a plain 403 are refusals: handled, with the unavailable message. The
  // rest are failures, including two replies with status 200, one for model "other" when mod1 was
  // asked for and one without a location.
  const std::vector<Case> cases{
      {"code 202", 400, {{"code", 202}, {"error", "not yours"}}, true, "model_approval_unavailable"},
      {"code 238", 400, {{"code", 238}}, true, "model_approval_unavailable"},
      {"forbidden", 403, {{"error", "unauthorized"}}, true, "model_approval_unavailable"},
      {"server failure", 500, {{"code", 141}, {"error", "boom"}}, false, "feedback_previous_submissions_error"},
      {"another model", 200, json::parse(R"({"result": {"markerId": "m1", "location": {"latitude": 1,
          "longitude": 2}, "model": {"objectId": "other"}}})"), false, "feedback_previous_submissions_error"},
      {"no place", 200, {{"result", {{"markerId", "m1"}, {"model", {{"objectId", "mod1"}}}}}}, false,
       "feedback_previous_submissions_error"},
  };
  for (const Case& c : cases) {
    // Without this clearing, a message or move left by the previous row could decide the result of
    // the next one.
    messenger->hideCurrent();
    map::HomeMapController::instance().resetForTesting();
    reply(c.status, c.body);
    EXPECT_EQ(open({"model_approved", "u1", "m1", "mod1"}), c.handled) << c.what;
    EXPECT_EQ(shownMessage(), c.message) << c.what;
    EXPECT_FALSE(movedTo().has_value()) << c.what;
  }
}

TEST_F(ModelReviewNoticeTest, SigningOutOnTheWayMovesNothing) {
  reply(200, approved);
  signOutBeforeMoving = true;
  EXPECT_FALSE(open({"model_approved", "u1", "m1", "mod1"}));
  // One callback run shows that the approval got past the reply, so the user has to be checked
  // again after the callback.
  EXPECT_EQ(prepared, 1);
  EXPECT_FALSE(movedTo().has_value());
}

TEST_F(ModelReviewNoticeTest, AReviewResultOpensMySubmissionsAtTheMarker) {
  std::vector<std::string> opened;
  // The filled opener takes the place of the page push; opened is declared first because the
  // lambda writes to it by reference.
  orvane::testing::ScopedPortFill<ModelReviewPort> pages(modelReviewPort, [&](auto& port) {
    port.openModelSubmissions = [&](QWidget*, const std::string& markerId) { opened.push_back(markerId); };
  });
  EXPECT_TRUE(open({"model_review_result", "u1", "m1", "mod1"}));
  EXPECT_EQ(opened, (std::vector<std::string>{"m1"}));
  EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(ModelReviewNoticeTest, AReviewResultPushesTheSubmissionsPageByItsRouteName) {
  // Without an opener the notice pushes the page by name; the submissions
  // page's route takes the marker to expand.
  community::registerModelReviewRoutes(navigator->routeRegistry());
  // The page asks for its list once it opens, and this gives it an empty last page to load.
  server.route("POST", "/parse/functions/orvaneMyModelSubmissions",
               LocalHttpServer::Response{.status = 200, .body = R"({"result": {"items": [], "hasMore": false}})"});
  EXPECT_TRUE(open({"model_review_result", "u1", "m1", "mod1"}));
  settle();
  community::MySubmissionsPage* page = nullptr;
  // Looks through the window's widgets by C++ type and keeps the last match.
  for (QWidget* view : window->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<community::MySubmissionsPage*>(view)) page = found;
  }
  ASSERT_NE(page, nullptr);
  // The list came back empty, so m1 can only have come from the route's argument.
  EXPECT_TRUE(page->expanded().contains("m1"));
}

}  // namespace
}  // namespace orvane::home
