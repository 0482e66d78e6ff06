/*
 * Takes a guest through a conversation on the backend peer: submitting a post, replying, editing
 * and deleting. After the changes the post is fetched again, so the checks see what the backend
 * stored and not a local copy. messagesOfPost() turns a post into its opening message followed by
 * the replies, and layOutTimeline() groups those for display. Nobody signs in, so the right to
 * change a message rests on the guest identity alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "community/feedback/community_backend.h"
#include "community/feedback/core/chat_timeline.h"
#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/feedback_listing.h"
#include "community/feedback/feedback_requests.h"
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

using orvane::testing::runTask;

// A guest's conversation on the backend peer: started, answered, its
// messages edited and deleted, and shown as one run of the timeline.
class ConversationPeerTest : public testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    forgetFeedbackGuestIdentityForTesting();
    // The override applies beyond this fixture, so TearDown() has to clear it again.
    setFeedbackAuthorIdentityOverride(FeedbackIdentity{.packageName = "com.orvanephoto.orvaneearth"});
  }
  void TearDown() override {
    runTask(user_data::accountService().logout());
    forgetFeedbackGuestIdentityForTesting();
    setFeedbackAuthorIdentityOverride(std::nullopt);
  }
  testing::ScopedInMemorySecureStore keyring;
};

TEST_F(ConversationPeerTest, StartWriteEditAndDeleteMessages) {
  const std::string id = runTask(submitFeedbackEntry(
      {.name = "Ann", .text = "The map is slow", .kind = FeedbackType::bugReport, .source = "menu", .locale = "en"}));
  runTask(postFeedbackMessage(id, "First reply"));
  runTask(postFeedbackMessage(id, "Second reply"));
  FeedbackPost post = runTask(getFeedbackConversation(id));
  auto messages = messagesOfPost(post);
  // The submitted text is itself the first message, so two replies make three.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_TRUE(messages[0].opening && messages[0].editable);
  ASSERT_TRUE(messages[1].editable) << "the backend gives each reply an id and marks it the sender's";
  // Copied because `messages` is reassigned below, and the id is still needed after the reply has
  // been deleted.
  const std::string firstReply = messages[1].messageId;

  // Written within seconds by one sender: one run, one time stamp at its end.
  const auto items = layOutTimeline(messages);
  // The date chip takes index 0, so the opening message is items[1].
  ASSERT_EQ(items.front().kind, ChatTimelineItem::Kind::dateChip);
  EXPECT_TRUE(items[1].isFirstInGroup);
  EXPECT_FALSE(items[1].isLastInGroup);
  EXPECT_TRUE(items.back().isLastInGroup);
  EXPECT_FALSE(items.back().isFirstInGroup);

  runTask(editFeedbackMessage(id, firstReply, "First reply, edited"));
  // The opening message is addressed by an absent id; the edit changes the text of the post
  // itself.
  runTask(editFeedbackMessage(id, std::nullopt, "The map is very slow"));
  post = runTask(getFeedbackConversation(id));
  messages = messagesOfPost(post);
  EXPECT_EQ(messages[0].text, "The map is very slow");
  EXPECT_TRUE(messages[0].edited);
  EXPECT_EQ(messages[1].text, "First reply, edited");
  EXPECT_TRUE(messages[1].edited);
  EXPECT_FALSE(messages[2].edited);

  // Text made up of spaces counts as empty and is refused with status 400.
  const auto empty = testing::failureOf<FeedbackRequestError>(editFeedbackMessage(id, firstReply, "  "));
  ASSERT_TRUE(empty) << "a message without attachments is never emptied";
  EXPECT_EQ(empty->statusCode(), 400);

  runTask(deleteFeedbackMessage(id, firstReply));
  messages = messagesOfPost(runTask(getFeedbackConversation(id)));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].text, "Second reply");
  EXPECT_TRUE(testing::failureOf<FeedbackRequestError>(deleteFeedbackMessage(id, firstReply)))
      << "a deleted message is gone";

  // Another guest cannot touch it.
  forgetFeedbackGuestIdentityForTesting();
  // Written after the identity is forgotten, so the next call picks up this secret and acts as a
  // different guest.
  runTask(keyring.store().write(kFeedbackGuestSecretKey, std::string(64, 'e')));
  EXPECT_TRUE(testing::failureOf<FeedbackRequestError>(deleteFeedbackMessage(id, std::nullopt)));
}

TEST_F(ConversationPeerTest, DeletingTheOpeningMessageRemovesThePost) {
  const std::string id = runTask(submitFeedbackEntry(
      {.name = "Ann", .text = "Remove me", .kind = FeedbackType::generalFeedback, .source = "menu", .locale = "en"}));
  // Shows that the post was listed before, so the empty list below is the result of the deletion.
  ASSERT_EQ(runTask(listFeedbackSubmissions()).size(), 1u);
  runTask(deleteFeedbackMessage(id, std::nullopt));
  EXPECT_TRUE(runTask(listFeedbackSubmissions()).empty());
}

}  // namespace
}  // namespace orvane::community
