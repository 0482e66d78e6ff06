/*
 * Checks how feedback is sent, against a local HTTP server that records what it receives: entries
 * and messages, attachment uploads with their retries and time budget, and the texts shown for
 * failures. The fixture points the backend preferences at that server, so the calls under test go
 * through the real network code and the tests then read the recorded requests. The guest identity,
 * the remembered uploads, the signed-in account and the upload clock live outside the fixture, so
 * it resets them around a test. Answers for files are looked up when a request arrives, which lets
 * a test change the outcome between two submissions.
 */
#include "community/feedback/feedback_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/backend/backend_settings.h"
#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/ui/feedback_form_config.h"
#include "platform/core/http_error.h"
#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using Response = LocalHttpServer::Response;

// Makes a new object on each call, even for equal contents. Remembered uploads go by the object,
// so a test that expects an upload to be reused must pass the same pointer again.
FeedbackPendingAttachment file(std::string name, std::string bytes = "data", std::string type = "image/png") {
  return std::make_shared<const ImageAttachment>(
      ImageAttachment{.name = std::move(name), .bytes = std::move(bytes), .mediaType = std::move(type)});
}

class FeedbackRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    // The "/parse" suffix has to match the prefix of the routes registered below and in
    // routeFiles(); otherwise requests would miss them.
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
    // Without these two calls, a guest id or a stored file left by an earlier test could be reused
    // here and change the expected request counts.
    forgetFeedbackGuestIdentityForTesting();
    forgetUploadedAttachmentsForTesting();
    server.route("POST", "/parse/functions/submitFeedbackEntry", Response{.body = R"({"result":{"objectId":"E1"}})"});
    server.route("POST", "/parse/functions/postFeedbackMessage", Response{.body = R"({"result":{}})"});
  }
  void TearDown() override {
    // The budget test installs a clock that captures this fixture, so it has to be replaced before
    // the fixture is destroyed.
    setFeedbackUploadClockForTesting({});
    // Signs out after tests that adopt a user; a leftover session would make later tests send a
    // session token where they expect guest keys. The server and the keyring are members, so they
    // still exist at this point.
    runTask(user_data::accountService().logout());
    forgetFeedbackGuestIdentityForTesting();
    forgetUploadedAttachmentsForTesting();
  }
  // Uploads of `name` answer `response`; every other file is stored.
  void uploads(std::string name, Response response) { answers[std::move(name)] = std::move(response); }
  void routeFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names)
      server.route("POST", "/parse/files/" + name, [this, name](const testing::RecordedRequest&) {
        if (const auto found = answers.find(name); found != answers.end()) return found->second;
        return Response{.status = 201, .body = json{{"name", "stored_" + name}, {"url", "http://f/" + name}}.dump()};
      });
  }
  // Counts the requests that reached the server, refused ones and repeats included, not the files
  // stored.
  std::size_t uploadsOf(const std::string& name) const { return server.requestCount("/parse/files/" + name); }

  // Declared first, so it is in place before SetUp() runs and outlives the other members.
  testing::ScopedInMemorySecureStore keyring;
  LocalHttpServer server;
  std::map<std::string, Response> answers;
  std::chrono::steady_clock::time_point clockNow{};  // the budget's clock, where a test sets it
};

TEST_F(FeedbackRequestsTest, AnEntryWithoutAttachmentsAsksNoFileStore) {
  EXPECT_EQ(runTask(submitFeedbackEntry({.name = "Ann", .email = "a@b.c", .wechatId = "w", .text = "Hello",
                                         .kind = FeedbackType::bugReport, .source = "menu", .locale = "zh_Hant",
                                         .isPublic = true})),
            "E1");
  // Asserted before front() is used; a single request means the function call went out with no
  // upload before it.
  ASSERT_EQ(server.requests().size(), 1u);
  const auto& request = server.requests().front();
  EXPECT_FALSE(request.header("X-Parse-Session-Token"));
  // An ordered parse keeps the keys as they stand in the body. Plain json sorts them, which would
  // hide a change of order from the comparison below.
  const nlohmann::ordered_json body = nlohmann::ordered_json::parse(request.body);
  std::vector<std::string> keys;
  for (const auto& [key, value] : body.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "email", "wechatID", "idea", "type", "source", "locale", "platform",
                                            "packageName", "appVersion", "buildNumber", "guestId", "guestSecret"}))
      << "no attachments, and no public visibility while signed out";
  EXPECT_EQ(body["type"], "bug_report");
  EXPECT_EQ(body["platform"], "macOS");
  // Asking for the secret after the submission gives the value that was sent, so it is kept
  // between calls and not made anew.
  EXPECT_EQ(body["guestSecret"], runTask(feedbackGuestSecret()));
}

TEST_F(FeedbackRequestsTest, SignedInTheAccountsNameAndAddressSpeakUnlessEmpty) {
  runTask(user_data::accountService().adoptCloudUser(
      user_data::CloudUser{.objectId = "U", .username = "  ", .email = " ann@x.org ", .sessionToken = "r:t"}));
  runTask(submitFeedbackEntry({.name = "Typed", .email = "typed@x.org", .text = "Hi", .isPublic = true}));
  const auto& request = server.requests().back();
  EXPECT_EQ(request.header("X-Parse-Session-Token"), "r:t");
  const json body = json::parse(request.body);
  EXPECT_EQ(body["name"], "Typed") << "an empty user name keeps the name passed in";
  EXPECT_EQ(body["email"], "ann@x.org");
  EXPECT_EQ(body["visibility"], "public");
  // A signed-in request is identified by its session token, so the guest keys must be absent.
  EXPECT_FALSE(body.contains("guestId"));
}

TEST_F(FeedbackRequestsTest, EntryAnswersWithoutIdOrWithErrors) {
  server.route("POST", "/parse/functions/submitFeedbackEntry", Response{.body = R"({"result":{}})"});
  // A successful answer without an objectId gives an empty id, not an exception.
  EXPECT_EQ(runTask(submitFeedbackEntry({.text = "x"})), "");
  server.route("POST", "/parse/functions/submitFeedbackEntry", Response{.status = 400, .body = "no"});
  // Yields the exception thrown by the task if it has the given type, hence the ASSERT before it
  // is read.
  const auto rejected = testing::failureOf<FeedbackSubmitException>(submitFeedbackEntry({.text = "x"}));
  ASSERT_TRUE(rejected);
  EXPECT_EQ(rejected->kind(), FeedbackFailureKind::rejected);
  EXPECT_EQ(rejected->statusCode(), 400);
  // The message joins the function name and the response body: "submitFeedbackEntry" and "no".
  EXPECT_EQ(rejected->message(), "submitFeedbackEntry: no");
  server.route("POST", "/parse/functions/postFeedbackMessage", Response{.status = 404, .body = "gone"});
  const auto post = testing::failureOf<FeedbackSubmitException>(postFeedbackMessage("E1", "x"));
  ASSERT_TRUE(post);
  EXPECT_EQ(post->message(), "postFeedbackMessage: gone");
}

TEST_F(FeedbackRequestsTest, OneRefusedFileFailsTheEntryTheOthersGoUpAndAreNotSentAgain) {
  routeFiles({"1.png", "2.png", "3.png"});
  uploads("2.png", Response{.status = 413, .body = "too large"});
  const auto one = file("1.png"), two = file("2.png"), three = file("3.png");
  const auto failure = testing::failureOf<FeedbackAttachmentUploadException>(
      submitFeedbackEntry({.text = "x", .attachments = {one, two, three}}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->attachmentName(), "2.png");
  EXPECT_EQ(failure->statusCode(), 413);
  EXPECT_EQ(failure->message(), "FeedbackSubmitException(rejected, HTTP 413, attachment \"2.png\": file upload: too large)");
  ASSERT_EQ(failure->failures().size(), 1u);
  // Compares pointers, so the failure must hold the very object that was passed in, not a copy of
  // it.
  EXPECT_EQ(failure->failures()[0].attachment, two);
  EXPECT_EQ(uploadsOf("2.png"), 1u) << "a refusal below 500 is not tried again";
  EXPECT_EQ(server.requestCount("/parse/functions/submitFeedbackEntry"), 0u) << "no entry while a file failed";

  answers.clear();
  // Sends the same three objects again. The first and third are taken from the remembered uploads,
  // so only "2.png" travels: the counts become 1, 2 and 1.
  EXPECT_EQ(runTask(submitFeedbackEntry({.text = "x", .attachments = {one, two, three}})), "E1");
  EXPECT_EQ(uploadsOf("1.png"), 1u);
  EXPECT_EQ(uploadsOf("2.png"), 2u);
  EXPECT_EQ(uploadsOf("3.png"), 1u);
  const json body = json::parse(server.requests().back().body);
  ASSERT_EQ(body["attachments"].size(), 3u);
  // "2.png" was stored last but keeps the second place, so the order follows the entry's
  // attachments and not the uploads.
  EXPECT_EQ(body["attachments"][1], (json{{"__type", "File"}, {"name", "stored_2.png"}, {"url", "http://f/2.png"}}));
  // Another object with the same content is another attachment.
  runTask(postFeedbackMessage("E1", "again", {file("1.png")}));
  EXPECT_EQ(uploadsOf("1.png"), 2u);
}

TEST_F(FeedbackRequestsTest, ServerAndConnectionFailuresAreTriedTwiceNotFoundOnce) {
  routeFiles({"busy.png", "cut.png", "none.png"});
  uploads("busy.png", Response{.status = 503, .body = "busy"});
  uploads("cut.png", Response{.raw = std::string("garbage")});
  uploads("none.png", Response{.status = 404, .body = "?"});
  // The batch reports refused files in its result and does not throw, so one call can show all
  // three outcomes.
  const auto batch = runTask(uploadAttachmentBatch({file("busy.png"), file("cut.png"), file("none.png")}));
  EXPECT_TRUE(batch.uploaded.empty());
  ASSERT_EQ(batch.failures.size(), 3u);
  // Failures come in the order of the input, which the indexes below rely on.
  EXPECT_EQ(batch.failures[0].attachment->name, "busy.png");
  EXPECT_EQ(batch.failures[2].attachment->name, "none.png");
  EXPECT_EQ(uploadsOf("busy.png"), 2u);
  // Qt's network layer repeats a request whose connection broke on its own,
  // so the server sees more than the two attempts.
  EXPECT_GE(uploadsOf("cut.png"), 2u);
  // A garbled answer may be classified in more than one way; what matters is that it is not taken
  // for a refusal by the server.
  EXPECT_NE(batch.failures[1].error.kind(), FeedbackFailureKind::rejected);
  EXPECT_EQ(uploadsOf("none.png"), 1u);
  EXPECT_EQ(server.requests().front().header("Content-Type"), "image/png");
}

// The budget runs on a clock the test moves: the server's answer to the
// first attempt moves it by what that attempt took.
TEST_F(FeedbackRequestsTest, TheBatchBudgetBoundsEveryAttempt) {
  using namespace std::chrono_literals;
  setFeedbackUploadClockForTesting([this] { return clockNow; });
  struct Case {
    std::string name;
    std::chrono::milliseconds firstAttemptTakes;
    Response secondAnswer;
    std::optional<std::size_t> uploads;  // none: the stalled second attempt may end before it arrives
    std::string failure;                 // empty: the file went up
  };
  const Case cases[] = {
      // The whole budget: nothing is left for a second attempt.
      {"spent.png", 300s, Response{.status = 201, .body = "{}"}, 1, "batch budget exhausted before attempt 2"},
      // A minute left: the second attempt goes out and succeeds.
      {"left.png", 240s, Response{.status = 201, .body = "{}"}, 2, ""},
      // The second attempt's own limit is what is left of the budget.
      {"stalled.png", 300s - 150ms, Response{.status = 201, .delay = 1h}, std::nullopt, "timed out after 150 ms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string& name = c.name;
    // The counter is shared through a pointer, so copies of the handler count together, and a
    // const lambda can still increase it. Each case gets its own.
    server.route("POST", "/parse/files/" + name,
                 [this, c, attempts = std::make_shared<std::size_t>(0)](const testing::RecordedRequest&) {
                   if (++*attempts > 1) return c.secondAnswer;
                   // Moves the clock before the 503 goes back, so the time is already spent when
                   // the client decides about a second attempt: 300 s minus 240 s leaves 60 s, and
                   // 300 s minus 299.85 s leaves 150 ms.
                   clockNow += c.firstAttemptTakes;
                   return Response{.status = 503, .body = "busy"};
                 });
    // The clock is not reset between cases, so the second batch starts at 300 s and still has its
    // full budget: the budget counts from the start of the batch.
    const auto batch = runTask(uploadAttachmentBatch({file(name)}, 300s));
    if (c.uploads) EXPECT_EQ(uploadsOf(name), *c.uploads);
    if (c.failure.empty()) {
      EXPECT_TRUE(batch.failures.empty());
      EXPECT_EQ(batch.uploaded.size(), 1u);
      continue;
    }
    ASSERT_EQ(batch.failures.size(), 1u);
    // Both an exhausted budget and an attempt cut short are reported as timeouts; the text tells
    // them apart.
    EXPECT_EQ(batch.failures[0].error.kind(), FeedbackFailureKind::timeout);
    EXPECT_NE(batch.failures[0].error.message().find(c.failure), std::string::npos)
        << batch.failures[0].error.message();
  }
  // A budget used up before the first attempt asks nothing.
  routeFiles({"none.png"});
  const auto none = runTask(uploadAttachmentBatch({file("none.png")}, 0ms));
  ASSERT_EQ(none.failures.size(), 1u);
  EXPECT_EQ(none.failures[0].error.message(), "batch budget exhausted before attempt 1");
  EXPECT_EQ(none.failures[0].error.attachmentName(), "none.png");
  EXPECT_EQ(uploadsOf("none.png"), 0u);
}

TEST_F(FeedbackRequestsTest, FailureTextsByKind) {
  FeedbackFormTexts texts;
  texts.noConnection = "offline";
  texts.timeout = "slow";
  texts.sendFailed = "failed";
  // A function, not a fixed text, because the status goes into it; a missing status shows as "?".
  texts.rejected = [](std::optional<int> status) {
    return QString("HTTP %1").arg(status ? QString::number(*status) : QString("?"));
  };
  // Takes the error by its own type, so the exception pointer keeps that type for the functions
  // under test to recognise.
  const auto ptr = [](auto error) { return std::make_exception_ptr(error); };
  using K = FeedbackFailureKind;
  EXPECT_EQ(feedbackFailureText(texts, ptr(FeedbackSubmitException(K::rejected, 413, "a.png", ""))), "HTTP 413");
  EXPECT_EQ(feedbackFailureText(texts, ptr(FeedbackSubmitException(K::rejected, std::nullopt, std::nullopt, ""))),
            "HTTP ?");
  // Unlike feedbackFailureText() above, this one puts the quoted attachment name in front.
  EXPECT_EQ(feedbackErrorMessage(texts, ptr(FeedbackSubmitException(K::rejected, 413, "a.png", ""))),
            "\"a.png\": HTTP 413");
  // An empty name counts as no name, so no empty quotes appear before the text.
  EXPECT_EQ(feedbackErrorMessage(texts, ptr(FeedbackSubmitException(K::timeout, std::nullopt, "", ""))), "slow");
  EXPECT_EQ(feedbackFailureText(texts, ptr(platform::HttpError(platform::HttpErrorKind::unreachable, "u", {}, ""))),
            "offline");
  EXPECT_EQ(feedbackFailureText(texts, ptr(platform::HttpError(platform::HttpErrorKind::timeout, "u", {}, ""))),
            "slow");
  // An exception of no known type is judged by its text: a socket error reads as offline, anything
  // like the next one as a plain failure to send.
  EXPECT_EQ(feedbackFailureText(texts, ptr(std::runtime_error("SocketException: reset"))), "offline");
  EXPECT_EQ(feedbackFailureText(texts, ptr(std::runtime_error("Feedback ID was not returned."))), "failed");
  // A failure without a file name gets the given one; one with a name keeps it.
  EXPECT_EQ(toFeedbackSubmitException(ptr(FeedbackSubmitException(K::rejected, 500, std::nullopt, "m")), "b").attachmentName(),
            "b");
  EXPECT_EQ(toFeedbackSubmitException(ptr(FeedbackSubmitException(K::rejected, 500, "a", "m")), "b").attachmentName(),
            "a");
  // An unrecognised exception keeps its text and becomes the unknown kind.
  const auto converted = toFeedbackSubmitException(ptr(std::runtime_error("boom")), "c");
  EXPECT_EQ(converted.kind(), K::unknown);
  EXPECT_EQ(converted.message(), "boom");
}

}  // namespace
}  // namespace orvane::community
