/*
 * Covers the reading of feedback posts and messages from backend JSON. Single records are read
 * leniently: mistyped members take defaults, and a message with nothing to show is dropped.
 * readFeedbackSubmissionsReply then picks the posts of one application from a whole reply. A reply
 * of an unexpected shape gives an empty list, while one that cannot be read at all throws
 * FeedbackReplyFormatError.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "community/feedback/core/feedback_message.h"
#include "community/feedback/core/feedback_post.h"
#include "community/feedback/core/feedback_submissions_reply.h"
#include "support/deep_json.h"

namespace orvane::community {
namespace {

using nlohmann::json;

TEST(FeedbackMessageReading, KeepsMessagesWithTextOrAttachments) {
  struct Case {
    const char* name;
    json value;
    bool read;
  };
  // Attachments count only once read: the list holding an empty name, a number and a bare text
  // ends up empty, so that message has nothing left and is dropped.
  const Case cases[] = {
      {"text only", {{"from", "user"}, {"text", "Thanks"}}, true},
      {"attachments only", {{"attachments", json::array({{{"name", "a.jpg"}, {"url", "https://x/a.jpg"}}})}}, true},
      {"neither", {{"from", "user"}, {"text", ""}}, false},
      {"only unreadable attachments", {{"attachments", json::array({{{"name", ""}}, 3, "a.jpg"})}}, false},
      {"attachments not a list", {{"attachments", {{"name", "a.jpg"}}}}, false},
      {"not an object", json::array({"text"}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(parseFeedbackMessage(c.value).has_value(), c.read) << c.name;
}

TEST(FeedbackMessageReading, ReadsEveryMember) {
  const auto message = parseFeedbackMessage(json::parse(R"({
    "from": "", "text": "Fixed in 3.1", "at": "2024-05-01T10:00:00.000Z",
    "attachments": [{"name": "log.txt"}, {"url": "https://x/b.png"}, {}],
    "authorName": "Mia", "id": "m7", "mine": "true", "editedAt": "yesterday"})"));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->author, "admin") << "an empty sender is the administrators";
  EXPECT_EQ(message->text, "Fixed in 3.1");
  ASSERT_TRUE(message->time);
  EXPECT_EQ(*message->time, base::DateTime::utc(2024, 5, 1, 10));
  // An attachment needs a name or an address, and the missing half becomes empty text. The third
  // entry has neither, so three entries become two.
  EXPECT_EQ(message->attachments, (std::vector<FeedbackAttachment>{{"log.txt", ""}, {"", "https://x/b.png"}}));
  EXPECT_EQ(message->authorName, "Mia");
  EXPECT_EQ(message->id, "m7");
  EXPECT_FALSE(message->mine) << "only the boolean true is mine";
  EXPECT_FALSE(message->editTime) << "an unreadable time is empty";
}

TEST(FeedbackPostReading, TakesDefaultsForMissingOrMistypedMembers) {
  const FeedbackPost bare = readFeedbackPost(json{{"objectId", 42}});
  EXPECT_EQ(bare.objectId, "42");
  EXPECT_EQ(bare.status, "new");
  EXPECT_TRUE(bare.idea.empty());
  EXPECT_TRUE(bare.thread.empty());
  EXPECT_FALSE(bare.isPublic);

  // The blank "reply" counts as empty, so adminReply takes its place. hiddenByAdmin outweighs the
  // public visibility, and the text "true" does not lock the post because only a boolean counts.
  const FeedbackPost post = readFeedbackPost(json::parse(R"({
    "objectId": "p1", "reply": "   ", "adminReply": "We are on it", "visibility": "public", "hiddenByAdmin": true,
    "locked": "true", "thread": {"text": "not a list"}, "createdAt": "no date", "packageName": "com.orvanephoto.x"})"));
  EXPECT_EQ(post.reply, "We are on it");
  EXPECT_FALSE(post.isPublic) << "hidden by the administrators";
  EXPECT_FALSE(post.locked);
  EXPECT_TRUE(post.thread.empty());
  EXPECT_FALSE(post.createdAt);
  EXPECT_FALSE(readFeedbackPost(json{{"visibility", "PUBLIC"}}).isPublic);
  EXPECT_TRUE(readFeedbackPost(json{{"visibility", "public"}}).isPublic);
}

TEST(FeedbackPackageNames, EditionsOfTheApplicationMatch) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Outer spaces, letter case, the com.orvanephoto prefix and the _hmos suffix make no difference,
  // so the second row compares orvaneearth with itself. Another publisher's prefix does count, and
  // an empty name matches the other application's.
  const Case cases[] = {
      {"com.orvanephoto.orvaneearth", "orvaneearth_hmos", true},
      {"  COM.OrvanePhoto.OrvaneEarth_HMOS ", "com.orvanephoto.orvaneearth", true},
      {"", "com.other.app", true},
      {"com.other.orvaneearth", "com.orvanephoto.orvaneearth", false},
      {"com.orvanephoto.orvanesky", "com.orvanephoto.orvaneearth", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSameApplication(c.a, c.b), c.same) << c.a << " / " << c.b;
  // The suffix is cut only together with its underscore: "_hmos" leaves nothing, while "hmos" is a
  // name in itself.
  EXPECT_EQ(normalizePackageName("_hmos"), "");
  EXPECT_EQ(normalizePackageName("hmos"), "hmos");
}

TEST(FeedbackSubmissionsReply, KeepsThisApplicationsPostsWithIdsInOrder) {
  const std::string body = R"({"result": {"results": [
      {"objectId": "a", "packageName": "com.orvanephoto.orvaneearth_hmos", "idea": "first"},
      {"objectId": "", "packageName": "com.orvanephoto.orvaneearth"},
      {"objectId": "b", "packageName": "com.orvanephoto.orvanesky"},
      "not a post",
      {"objectId": "c", "idea": "no package"}]}})";
  const auto posts = readFeedbackSubmissionsReply(body, "com.orvanephoto.orvaneearth");
  // Of the five entries only a and c remain. The second has an empty id, b belongs to another
  // application and the fourth is no object. c names no package, and an empty name matches.
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].objectId, "a");
  EXPECT_EQ(posts[0].idea, "first");
  EXPECT_EQ(posts[1].objectId, "c");

  // These bodies are well-formed JSON without a list of results, so they mean no posts and raise
  // no error.
  for (const char* other : {R"({"result": []})", R"({"result": {"results": {}}})", "[]", "{}", "null"}) {
    EXPECT_TRUE(readFeedbackSubmissionsReply(other, "x").empty()) << other;
  }
}

// The fields are pasted in as raw JSON text, which lets a test send numbers such as 1e400 that a
// double cannot hold.
std::string replyWithPost(const std::string& fields) {
  return R"({"result": {"results": [{"objectId": "a", )" + fields + "}]}}";
}

TEST(FeedbackSubmissionsReply, RepliesItCannotReadFailAsFormatErrors) {
  // 1e400 is valid JSON grammar but overflows a double, and the JSON library reports that with an
  // exception of its own. The reader has to turn it into its format error, as it does for broken
  // text and for very deep nesting.
  const std::string bodies[] = {
      "<html>busy</html>",
      "",
      replyWithPost(R"("idea": 1e400)"),
      replyWithPost(R"("thread": [{"text": "hi", "at": -1e400}])"),
      // A field that is no string is kept as its JSON text.
      replyWithPost(R"("idea": )" + testing::deeplyNestedJson()),
      replyWithPost(R"("thread": [{"text": )" + testing::deeplyNestedJson() + "}]"),
      testing::deeplyNestedJson(),
  };
  for (const std::string& body : bodies) {
    // The cut to 80 characters keeps a long nested body from flooding the failure output.
    SCOPED_TRACE(body.substr(0, 80));
    try {
      readFeedbackSubmissionsReply(body, "x");
      ADD_FAILURE() << "no error";
    } catch (const FeedbackReplyFormatError& error) {
      EXPECT_NE(std::string(error.what()).find("listFeedbackSubmissions"), std::string::npos);
    }
  }
  // Integers beyond 64 bits read as doubles, kept as their text.
  const auto posts = readFeedbackSubmissionsReply(
      replyWithPost(R"("idea": 99999999999999999999999, "createdAt": 18446744073709551616)"), "x");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].idea, "9.999999999999999e+22");
  // The number sent is 2 to the power of 64, one more than the largest unsigned 64-bit integer. It
  // gives no date, and the post is kept all the same.
  EXPECT_EQ(posts[0].createdAt, std::nullopt);
}

}  // namespace
}  // namespace orvane::community
