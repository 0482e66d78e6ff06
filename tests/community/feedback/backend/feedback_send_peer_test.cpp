/*
 * Drives the sending side of feedback against the peer: opening a conversation, adding messages,
 * uploading attachments and resending after a failed upload. Most tests call the request functions
 * directly and read the result back through the listing or a backend function; the last goes
 * through FeedbackComposerState instead. Guest identity, remembered uploads and the author
 * override live outside the fixture, so they are reset before and after a test. Stored files are
 * counted on the peer, which is how a duplicate upload would show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <nlohmann/json.hpp>
#include <string>

#include "community/feedback/feedback_backend.h"
#include "community/feedback/feedback_composer_state.h"
#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/feedback_listing.h"
#include "community/feedback/feedback_requests.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Answers a shared pointer, so a test can send the very same attachment object twice and compare
// it by address with the one a failure reports.
FeedbackPendingAttachment file(std::string name, std::string bytes) {
  return std::make_shared<const ImageAttachment>(
      ImageAttachment{.name = std::move(name), .bytes = std::move(bytes), .mediaType = "image/png"});
}

// Sending feedback to the backend peer, whose cloud code keeps entries and
// messages and whose file store can be told to fail an upload.
class FeedbackSendPeerTest : public testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    forgetFeedbackGuestIdentityForTesting();
    // Uploads are remembered between sends; without this reset a file from an earlier test could
    // be taken as already stored and the file counts would be off.
    forgetUploadedAttachmentsForTesting();
    // Fixes the package name the entries are sent with, so they match the application that the
    // listing asks for.
    setFeedbackAuthorIdentityOverride(FeedbackIdentity{.packageName = "com.orvanephoto.orvaneearth"});
  }
  void TearDown() override {
    runTask(user_data::accountService().logout());
    forgetFeedbackGuestIdentityForTesting();
    forgetUploadedAttachmentsForTesting();
    setFeedbackAuthorIdentityOverride(std::nullopt);
  }
  // Calls a cloud function with the master key, past the client code under test, and unwraps the
  // "result" member that the peer puts around its answer.
  json master(const std::string& function, json body) {
    const platform::HttpResponse reply = runTask(platform::HttpClient{}.post(
        peer().baseUrl() + "/functions/" + function, body.dump(),
        {{"X-Parse-Application-Id", peer().applicationId()},
         {"X-Parse-Master-Key", peer().masterKey()},
         {"Content-Type", "application/json"}}));
    EXPECT_EQ(reply.status, 200) << reply.body;
    return json::parse(reply.body)["result"];
  }
  std::size_t storedFiles() { return master("peerStoredFiles", json::object())["names"].size(); }

  testing::ScopedInMemorySecureStore keyring;
};

// The first message becomes the entry's idea and the second a thread message, so the listing shows
// one post with a thread of one.
TEST_F(FeedbackSendPeerTest, AGuestOpensAConversationAndWritesAgain) {
  const std::string id = runTask(submitFeedbackEntry(
      {.name = "Ann", .text = "The map is slow", .kind = FeedbackType::bugReport, .source = "menu", .locale = "en"}));
  ASSERT_FALSE(id.empty());
  runTask(postFeedbackMessage(id, "And the labels flicker", {file("shot.png", "\x89PNG one")}));
  const auto posts = runTask(listFeedbackSubmissions());
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].objectId, id);
  EXPECT_EQ(posts[0].idea, "The map is slow");
  ASSERT_EQ(posts[0].thread.size(), 1u);
  EXPECT_EQ(posts[0].thread[0].text, "And the labels flicker");
  ASSERT_EQ(posts[0].thread[0].attachments.size(), 1u);
  // Another guest's secret opens nothing of it.
  forgetFeedbackGuestIdentityForTesting();
  // The cached identity has to be forgotten first, so that the next request reads this replaced
  // secret from the store. The conversation id is still the right one, which leaves the secret as
  // the reason for the refusal.
  runTask(keyring.store().write(kFeedbackGuestSecretKey, std::string(64, 'e')));
  EXPECT_TRUE(testing::failureOf<FeedbackSubmitException>(postFeedbackMessage(id, "forged")));
}

// Five files are sent and the third fails: four are stored, no entry is created, and the second
// send adds just the missing one, giving five files and one entry.
TEST_F(FeedbackSendPeerTest, AnUploadFailingMidwayIsResentWithoutDuplicatesAndNothingLost) {
  const std::vector<FeedbackPendingAttachment> files = {
      file("a.png", "aaaa"), file("b.png", "bbbb"), file("c.png", "cccc"), file("d.png", "dddd"),
      file("e.png", "eeee")};
  // Both attempts of the third file fail; the store works again afterwards.
  master("peerFailUploads", {{"name", "c.png"}, {"times", 2}});
  // Two failures are armed because an upload is tried twice within one send; with a single one the
  // retry would succeed and nothing would be thrown.
  const auto failure = testing::failureOf<FeedbackAttachmentUploadException>(
      submitFeedbackEntry({.text = "Five photos", .attachments = files}));
  ASSERT_TRUE(failure);
  ASSERT_EQ(failure->failures().size(), 1u);
  // Compares shared pointers, so the failure must name the caller's own attachment object and not
  // a copy with equal contents.
  EXPECT_EQ(failure->failures()[0].attachment, files[2]);
  EXPECT_EQ(failure->statusCode(), 500);
  // The files after the failed one, d.png and e.png, were uploaded too; one failure does not stop
  // the rest.
  EXPECT_EQ(storedFiles(), 4u);
  EXPECT_TRUE(runTask(listFeedbackSubmissions()).empty()) << "no entry while a file failed";

  // The user sends again with the same attachments.
  const std::string id = runTask(submitFeedbackEntry({.text = "Five photos", .attachments = files}));
  EXPECT_EQ(storedFiles(), 5u) << "only the failed file went up again";
  const auto posts = runTask(listFeedbackSubmissions());
  ASSERT_EQ(posts.size(), 1u);
  ASSERT_EQ(posts[0].attachments.size(), 5u);
  std::set<std::string> names;
  for (const auto& attachment : posts[0].attachments) names.insert(attachment.name);
  EXPECT_EQ(names.size(), 5u);
  // Only the end of the stored name is compared, since the store may put something in front of it.
  // The index ties each stored file to its place in the list that was sent.
  for (std::size_t i = 0; i < files.size(); ++i)
    EXPECT_TRUE(posts[0].attachments[i].name.ends_with(files[i]->name)) << "in attachment order";
}

TEST_F(FeedbackSendPeerTest, ASignedInUserPostsPubliclyAndThePushServiceIsUnavailable) {
  auto& account = user_data::accountService();
  runTask(account.adoptCloudUser(orvane::testing::signUpOnPeer(account, "writer")));
  const std::string id = runTask(submitFeedbackEntry({.text = "Idea", .isPublic = true}));
  // Calls the function directly to see raw fields such as visibility and name in the backend's own
  // JSON.
  const json result = runTask(feedbackBackend().callFeedbackFunction("listFeedbackSubmissions", {{"limit", 5}}));
  ASSERT_EQ(result["results"].size(), 1u);
  EXPECT_EQ(result["results"][0]["objectId"], id);
  EXPECT_EQ(result["results"][0]["visibility"], "public");
  // No name was given to the submission, so this one comes from the signed-in account.
  EXPECT_EQ(result["results"][0]["name"], "writer");
  const auto push = testing::failureOf<FeedbackRequestError>(feedbackBackend().registerFeedbackPush({}));
  ASSERT_TRUE(push);
  EXPECT_EQ(push->statusCode(), 503);
  const auto missing = testing::failureOf<FeedbackRequestError>(feedbackBackend().callFeedbackFunction("noSuch", {}));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->code(), 141);
}

// The first send has no conversation yet and creates the entry; the second finds one and adds a
// message to it. The object id must therefore stay the same across both.
TEST_F(FeedbackSendPeerTest, TheComposerOpensTheConversationWritesAgainAndTakesTheServersCopy) {
  auto& account = user_data::accountService();
  runTask(account.adoptCloudUser(orvane::testing::signUpOnPeer(account, "composer")));
  FeedbackFormPage page{.kind = FeedbackType::bugReport, .source = "desktop_menu",
                        .attachments = {ImageAttachment{.name = "log.txt", .url = "", .bytes = "log", .mediaType = "text/plain"}}};
  page.config.texts.required = "Required";
  // The page is moved into the state, so it must be fully set up before this line. The locale
  // callback answers "de", which is later found on the stored entry.
  FeedbackComposerState state(std::move(page), {.locale = [] { return std::string("de"); }});
  state.messageText = "Crash on start";
  runTask(state.send());
  ASSERT_TRUE(state.conversation());
  const std::string id = state.conversation()->objectId;
  ASSERT_FALSE(id.empty());
  state.addPicked({ImageAttachment{.name = "shot.png", .url = "", .bytes = "png", .mediaType = "image/png"}});
  state.messageText = "Here is a screenshot";
  runTask(state.send());
  // The refresh after the send took the server's copy: one thread message
  // with its stored file, and the entry's own file.
  ASSERT_TRUE(state.conversation());
  EXPECT_EQ(state.conversation()->objectId, id);
  ASSERT_EQ(state.conversation()->thread.size(), 1u);
  EXPECT_EQ(state.conversation()->thread[0].text, "Here is a screenshot");
  ASSERT_EQ(state.conversation()->thread[0].attachments.size(), 1u);
  // The picked image had an empty url, so a filled one can only come from the stored file.
  EXPECT_FALSE(state.conversation()->thread[0].attachments[0].url.empty()) << "the server's copy, not the local one";
  EXPECT_EQ(state.conversation()->attachments.size(), 1u);
  // One file from each send: log.txt with the entry and shot.png with the message.
  EXPECT_EQ(storedFiles(), 2u);
  const json listed = runTask(feedbackBackend().callFeedbackFunction("listFeedbackSubmissions", {{"limit", 5}}));
  EXPECT_EQ(listed["results"][0]["locale"], "de");
  EXPECT_EQ(listed["results"][0]["type"], "bug_report");
  EXPECT_EQ(listed["results"][0]["source"], "desktop_menu");
}

}  // namespace
}  // namespace orvane::community
