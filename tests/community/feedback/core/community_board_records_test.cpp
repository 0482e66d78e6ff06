/*
 * Checks the path of community posts from JSON to the list on screen. Records are read into
 * FeedbackPost values with lenient defaults and must survive being written and read back; replies
 * of the backend are unwrapped into pages and unread maps. Unread counting then works on the read
 * posts together with locally stored seen counts and times. At the end, own, public and pinned
 * posts are merged into one ordered list that later pages extend and that is filtered by kind.
 * Most inputs are malformed or borderline on purpose, since readers are expected to drop or
 * default bad members.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "community/feedback/core/community_list.h"
#include "community/feedback/core/community_replies.h"
#include "community/feedback/core/feedback_post.h"
#include "community/feedback/core/feedback_submissions_reply.h"
#include "community/feedback/core/reply_counting.h"

namespace orvane::community {
namespace {

using nlohmann::json;

base::DateTime at(const char* text) { return base::DateTime::parse(text); }

// A numeric id is turned into text, 42 becoming "42", and a missing status reads as "new". Empty
// texts must not produce messages.
TEST(CommunityPostRecord, AnObjectIdOnlyPostReadsWithDefaults) {
  const FeedbackPost post = readFeedbackPost(json{{"objectId", 42}});
  EXPECT_EQ(post.objectId, "42");
  EXPECT_EQ(post.status, "new");
  EXPECT_TRUE(post.idea.empty() && post.type.empty() && post.reply.empty());
  EXPECT_TRUE(postMessages(post).empty());
  EXPECT_FALSE(post.isPublic);
}

// A reply of blanks counts as missing, so adminReply is used. It becomes a message ahead of the
// thread, dated with updatedAt since it has no time of its own, and without an id.
TEST(CommunityPostRecord, TheOlderReplyOpensTheMessages) {
  const FeedbackPost post = readFeedbackPost(json{{"reply", "   "},
                                                  {"adminReply", "Thanks, planned"},
                                                  {"updatedAt", "2024-05-02T08:00:00.000Z"},
                                                  {"thread", json::array({{{"from", "user"}, {"text", "Great"}}})}});
  EXPECT_EQ(readPostReplyText(json{{"reply", "   "}, {"adminReply", "Thanks, planned"}}), "Thanks, planned");
  const auto messages = postMessages(post);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(isAdminMessage(messages[0]));
  EXPECT_EQ(messages[0].text, "Thanks, planned");
  EXPECT_EQ(messages[0].time, post.updatedAt);
  EXPECT_TRUE(messages[0].id.empty());
  EXPECT_FALSE(isAdminMessage(messages[1]));
}

// Visibility is compared with its case, and hiddenByAdmin overrides it. Locked needs the JSON
// boolean, so the string "true" leaves a post open.
TEST(CommunityPostRecord, VisibilityAndLockNeedTheirExactValues) {
  EXPECT_TRUE(readFeedbackPost(json{{"visibility", "public"}}).isPublic);
  EXPECT_FALSE(readFeedbackPost(json{{"visibility", "public"}, {"hiddenByAdmin", true}}).isPublic);
  EXPECT_FALSE(readFeedbackPost(json{{"visibility", "PUBLIC"}}).isPublic);
  EXPECT_FALSE(readFeedbackPost(json{{"locked", "true"}}).locked);
  EXPECT_TRUE(readFeedbackPost(json{{"locked", true}}).locked);
  EXPECT_FALSE(readFeedbackPost(json{{"createdAt", "not a date"}}).createdAt);
  // nlohmann json makes an object of a list whose elements are all pairs starting with a string,
  // so this thread is {"from": "user"} and not an array holding one message.
  EXPECT_TRUE(readFeedbackPost(json{{"thread", {{"from", "user"}}}}).thread.empty()) << "a thread that is an object";
}

TEST(CommunityPostRecord, WritingAndReadingBackGivesTheSamePost) {
  // The fields hold values other than their defaults, because a field that the writer dropped
  // would otherwise read back as the default and still compare equal. A new field of the post
  // needs a value here for the same reason.
  const FeedbackPost post = readFeedbackPost(json::parse(R"({
    "objectId": "p1", "type": "bug_report", "status": "planned", "idea": "Crash on start",
    "createdAt": "2024-05-01T10:00:00.000Z", "updatedAt": "2024-05-02T10:00:00.000Z",
    "reply": "Fixed", "packageName": "com.orvanephoto.orvaneearth", "visibility": "public",
    "authorName": "Mia", "locked": true, "readAt": "2024-05-03T10:00:00.000Z", "mine": true,
    "ideaEditedAt": "2024-05-01T11:00:00.000Z",
    "attachments": [{"name": "log.txt", "url": "https://x/log.txt"}],
    "thread": [{"from": "user", "text": "Still?", "at": "2024-05-02T11:00:00.000Z", "id": "m1", "mine": true,
                "editedAt": "2024-05-02T12:00:00.000Z", "authorName": "Mia",
                "attachments": [{"name": "a.png", "url": "https://x/a.png"}]}]})"));
  EXPECT_EQ(readFeedbackPost(writeFeedbackPost(post)), post);
  EXPECT_EQ(readFeedbackPost(writeFeedbackPost(FeedbackPost{})), FeedbackPost{});
}

// A time with an offset is converted, so 12:00 at +02:00 becomes 10:00 UTC. A time without a zone
// is taken as local, which is why the expected value is computed with toUtc instead of written
// out; it differs between machines.
TEST(CommunityPostRecord, EveryReadableTimeIsAnInstantInUtcThatReadsBack) {
  const struct {
    const char* text;
    base::DateTime time;
  } cases[] = {
      {"2024-05-02T10:00:00.000Z", base::DateTime::utc(2024, 5, 2, 10)},
      {"2024-05-02T12:00:00+02:00", base::DateTime::utc(2024, 5, 2, 10)},
      {"2024-05-02T10:00:00.0000", base::DateTime::local(2024, 5, 2, 10).toUtc()},
      {"2024-05-02T10:00:00", base::DateTime::local(2024, 5, 2, 10).toUtc()},
  };
  for (const auto& c : cases) {
    const FeedbackPost post = readFeedbackPost(
        json{{"createdAt", c.text}, {"thread", {{{"text", "t"}, {"at", c.text}, {"editedAt", c.text}}}}});
    EXPECT_EQ(post.createdAt, c.time) << c.text;
    ASSERT_EQ(post.thread.size(), 1u) << c.text;
    EXPECT_EQ(post.thread[0].time, c.time) << c.text;
    EXPECT_EQ(post.thread[0].editTime, c.time) << c.text;
    // Reading the written post again must give the same instant, which would fail for the zoneless
    // rows if the local reading were shifted twice.
    EXPECT_EQ(readFeedbackPost(writeFeedbackPost(post)), post) << c.text;
  }
}

// An empty body is reported as not being JSON, and valid JSON of another shape gets its own
// message.
TEST(CommunityReplies, BadBodiesNameTheFunction) {
  const struct {
    const char* body;
    const char* message;
  } cases[] = {{"<html>", "listPublicFeedback: the reply is not JSON"},
               {"[1, 2]", "listPublicFeedback: the reply is not a JSON object"},
               {"", "listPublicFeedback: the reply is not JSON"}};
  for (const auto& c : cases) {
    try {
      readCommunityReplyObject(c.body, "listPublicFeedback");
      // Reached only when nothing was thrown; without it, a reader that accepts the body would
      // pass unnoticed.
      ADD_FAILURE() << c.body;
    } catch (const FeedbackReplyFormatError& error) {
      // Only the start is compared, which leaves room for further detail after it.
      EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
    }
  }
}

// Elements that are not objects are dropped, while the empty object stays, so four elements give
// two items. The more flag must be the boolean true. A result that is an array instead of an
// object gives no items.
TEST(CommunityReplies, APublicPageKeepsObjectsAndAStrictMoreFlag) {
  const auto slice = readPublicFeedbackSlice(json::parse(R"({"result": {"results": [{"objectId": "a"}, 3, "x", {}],
                                                                       "hasMore": true}})"));
  EXPECT_EQ(slice.items.size(), 2u);
  EXPECT_TRUE(slice.hasMore);
  EXPECT_FALSE(readPublicFeedbackSlice(json::parse(R"({"result": {"hasMore": "true"}})")).hasMore);
  EXPECT_TRUE(readPublicFeedbackSlice(json::parse(R"({"result": []})")).items.empty());
}

// Fractions are cut off, so 2.7 counts as 2. Zero, negative numbers and numeric strings leave no
// entry at all. Times that are not readable text are dropped one by one without spoiling the rest.
TEST(CommunityReplies, TheWatchListKeepsPositiveCountsAndTimes) {
  const CommunityUnreadWatch watch = readUnreadWatch(json::parse(R"({
    "unread": {"a": 2, "b": 0, "c": "3", "d": 2.7, "e": -1},
    "lastMessageAt": {"a": "2024-05-01T10:00:00.000Z", "b": 17, "c": "soon"}})"));
  EXPECT_EQ(watch.unread, (std::map<std::string, int>{{"a", 2}, {"d", 2}}));
  ASSERT_EQ(watch.lastMessageAt.size(), 1u);
  EXPECT_EQ(watch.lastMessageAt.at("a"), at("2024-05-01T10:00:00.000Z"));
  EXPECT_EQ(readUnreadWatch(json{{"unread", json::array()}}), CommunityUnreadWatch{});
}

// Without a time the "at" member is left out altogether, so the message reads as undated.
json message(const char* from, const char* text, const char* time = nullptr, bool mine = false) {
  json m{{"from", from}, {"text", text}, {"mine", mine}};
  if (time) m["at"] = time;
  return m;
}

// Counting starts after the viewer's own last message: admin, user, admin gives 1. In a private
// post the user's messages are the viewer's, while in a public post only the mine flag tells, so
// another member's message counts as a reply. The seen count may exceed the messages, 9 against 1,
// and must not give a negative result. A server read time covers replies up to it: noon on May 1
// lies between the two replies and leaves one.
TEST(ReplyCounting, CountsRepliesAfterTheViewersLastMessage) {
  const struct {
    const char* name;
    json post;
    int seen;
    int unread;
  } cases[] = {
      {"reply then own answer", {{"thread", {message("admin", "Hi"), message("user", "Thanks")}}}, 0, 0},
      {"a further reply", {{"thread", {message("admin", "Hi"), message("user", "Thanks"), message("admin", "Done")}}}, 0, 1},
      {"public: another member after the viewer",
       {{"visibility", "public"}, {"thread", {message("user", "Mine", nullptr, true), message("user", "Other")}}}, 0, 1},
      {"seen beyond the message count", {{"thread", {message("admin", "Hi")}}}, 9, 0},
      {"seen covers the reply", {{"thread", {message("admin", "Hi"), message("admin", "Again")}}}, 1, 1},
      {"read on the server",
       {{"readAt", "2024-05-03T00:00:00Z"},
        {"thread", {message("admin", "Hi", "2024-05-01T00:00:00Z"), message("admin", "Again", "2024-05-02T00:00:00Z")}}},
       0, 0},
      {"a reply after the server's read time",
       {{"readAt", "2024-05-01T12:00:00Z"},
        {"thread", {message("admin", "Hi", "2024-05-01T00:00:00Z"), message("admin", "Again", "2024-05-02T00:00:00Z")}}},
       0, 1},
      {"older single reply counts", {{"reply", "Planned"}}, 0, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(countUnreadReplies(readFeedbackPost(c.post), c.seen), c.unread) << c.name;
}

// In a private post the author decides, since only the viewer and the admins write there. In a
// public post the mine flag decides, and it holds even for a message whose author is admin.
TEST(ReplyCounting, OwnMessageRules) {
  const FeedbackPost privatePost = readFeedbackPost(json::object());
  const FeedbackPost publicPost = readFeedbackPost(json{{"visibility", "public"}});
  const FeedbackMessage admin{.author = "admin", .text = "x"};
  const FeedbackMessage user{.author = "user", .text = "x"};
  FeedbackMessage mineAdmin = admin;
  mineAdmin.mine = true;
  EXPECT_FALSE(isOwnMessage(privatePost, admin));
  EXPECT_TRUE(isOwnMessage(privatePost, user));
  EXPECT_FALSE(isOwnMessage(publicPost, user));
  EXPECT_TRUE(isOwnMessage(publicPost, mineAdmin));
}

TEST(ReplyCounting, StoredRecordsReadWhatTheyCanAndWriteUtc) {
  // A count stored as text is still parsed, "4" becoming 4. One that is no number keeps its key
  // with 0 instead of being dropped.
  EXPECT_EQ(readSeenCounts(R"({"a": 3, "b": "4", "c": "x"})"), (std::map<std::string, int>{{"a", 3}, {"b", 4}, {"c", 0}}));
  // Nothing stored, empty text, broken JSON and a JSON array are treated alike: the readers answer
  // an empty map and do not throw.
  for (const std::optional<std::string>& bad : {std::optional<std::string>{}, std::optional<std::string>{""},
                                                std::optional<std::string>{"{"}, std::optional<std::string>{"[1]"}}) {
    EXPECT_TRUE(readSeenCounts(bad).empty());
    EXPECT_TRUE(readLegacySeen(bad).empty());
    EXPECT_TRUE(readSeenAt(bad).empty());
  }
  // The count is the number before the bar, or the whole text when there is no bar; anything
  // unreadable there gives 0.
  EXPECT_EQ(legacySeenCount("5|2024-05-01"), 5);
  EXPECT_EQ(legacySeenCount("x|5"), 0);
  EXPECT_EQ(legacySeenCount("7"), 7);
  // Unlike the counts, an unreadable time loses its key. The offset is gone after writing: 10:00
  // at +02:00 is stored as 08:00 in UTC.
  const auto times = readSeenAt(R"({"a": "2024-05-01T10:00:00+02:00", "b": "never"})");
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(json::parse(writeSeenAt(times))["a"], "2024-05-01T08:00:00.000Z");
  EXPECT_EQ(readSeenCounts(writeSeenCounts({{"a", 3}})).at("a"), 3);
  // A missing time loses to any present one.
  EXPECT_EQ(latestTime(std::nullopt, at("2024-01-01T00:00:00Z")), at("2024-01-01T00:00:00Z"));
  EXPECT_EQ(latestTime(at("2024-02-01T00:00:00Z"), at("2024-01-01T00:00:00Z")), at("2024-02-01T00:00:00Z"));
}

CommunityListEntry entry(const char* id, const char* created, bool mine = false) {
  json object{{"objectId", id}, {"type", "general_feedback"}};
  // A null date leaves the member out, which makes the entry undated for the ordering tests.
  if (created) object["createdAt"] = created;
  return {.post = readFeedbackPost(object), .mine = mine};
}

// The sign follows the usual comparator rule, negative when the first argument goes ahead. A
// pinned entry leads even without a date, and both argument orders are checked so that the
// comparison stays usable for sorting. Equal dates compare as 0 whatever the ids are.
TEST(CommunityList, PinnedFirstThenNewestAndUndatedLast) {
  const std::string pinned(kPinnedIdeaIds[1]);
  EXPECT_LT(compareCommunityEntries(entry(pinned.c_str(), nullptr), entry("a", "2024-05-01T00:00:00Z")), 0);
  EXPECT_GT(compareCommunityEntries(entry("a", "2024-05-01T00:00:00Z"), entry(pinned.c_str(), nullptr)), 0);
  EXPECT_LT(compareCommunityEntries(entry("new", "2024-05-02T00:00:00Z"), entry("old", "2024-05-01T00:00:00Z")), 0);
  EXPECT_GT(compareCommunityEntries(entry("none", nullptr), entry("old", "1999-05-01T00:00:00Z")), 0);
  EXPECT_EQ(compareCommunityEntries(entry("x", "2024-05-01T00:00:00Z"), entry("y", "2024-05-01T00:00:00Z")), 0);
}

// Of the five page records, two have no usable id and one repeats the own post, so p1 and p2
// remain. With the own and the pinned post that makes four entries: pinned, then June, May and
// April.
TEST(CommunityList, TheFirstPageMergesOwnPublicAndPinnedPosts) {
  const FeedbackPost own = readFeedbackPost(json{{"objectId", "own"}, {"type", "bug_report"}, {"reply", "Hi"},
                                                 {"createdAt", "2024-05-01T00:00:00Z"}});
  const std::vector<json> page = {
      {{"objectId", "own"}, {"type", "bug_report"}, {"authorName", "Me"}},
      {{"objectId", "p1"}, {"type", "general_feedback"}, {"authorName", "Ann"}, {"replyCount", 4.9},
       {"createdAt", "2024-04-01T00:00:00Z"}},
      {{"objectId", ""}, {"type", "general_feedback"}},
      {{"type", "general_feedback"}},
      {{"objectId", "p2"}, {"type", "general_feedback"}, {"thread", {message("admin", "a"), message("user", "b")}},
       {"createdAt", "2024-06-01T00:00:00Z"}},
  };
  const std::vector<json> pinned = {{{"objectId", std::string(kPinnedIdeaIds[0])}, {"type", "general_feedback"}}};
  const CommunityListResult result = mergeCommunityFirstPage({own}, page, true, pinned);
  ASSERT_EQ(result.entries.size(), 4u);
  EXPECT_EQ(result.entries[0].post.objectId, kPinnedIdeaIds[0]);
  EXPECT_EQ(result.entries[1].post.objectId, "p2");
  EXPECT_EQ(result.entries[1].replyCount, 2) << "no replyCount: the messages are counted";
  // The page record carries no visibility, so the merge itself has to mark a post from the public
  // page as public.
  EXPECT_TRUE(result.entries[1].post.isPublic);
  EXPECT_EQ(result.entries[2].post.objectId, "own");
  EXPECT_TRUE(result.entries[2].mine);
  EXPECT_FALSE(result.entries[2].post.isPublic) << "the own entry wins over its public copy";
  EXPECT_EQ(result.entries[2].replyCount, 1);
  EXPECT_EQ(result.entries[3].authorName, "Ann");
  // A replyCount from the server is cut to a whole number, 4.9 to 4, and is used instead of
  // counting.
  EXPECT_EQ(result.entries[3].replyCount, 4);
  // The skip counts the raw page records, including the dropped and repeated ones, because it is
  // the offset into the server's list. Counting the kept entries would make the next page overlap.
  EXPECT_EQ(result.nextSkip, 5) << "pinned posts are not counted";
  EXPECT_TRUE(result.hasMore);
}

TEST(CommunityList, AFurtherPageSkipsKnownPostsButCountsThem) {
  const CommunityListResult first = mergeCommunityFirstPage(
      {readFeedbackPost(json{{"objectId", "own"}, {"type", "general_feedback"}})},
      {{{"objectId", "p1"}, {"type", "general_feedback"}}}, true, {});
  const CommunityListResult next = mergeCommunityNextPage(
      first,
      {{{"objectId", "p1"}, {"type", "general_feedback"}, {"authorName", "changed"}},
       {{"objectId", "own"}, {"type", "general_feedback"}},
       {{"objectId", "p3"}, {"type", "general_feedback"}, {"thread", {message("admin", "a")}}}},
      false);
  ASSERT_EQ(next.entries.size(), 3u);
  // One record from the first page and three from this one give 4, though only p3 is new. The own
  // post passed to the first merge adds nothing.
  EXPECT_EQ(next.nextSkip, 4);
  EXPECT_FALSE(next.hasMore);
  // The entries are looked up by id because this test does not fix their order. A thread sent with
  // p3 is ignored here, whereas the first page would count its messages.
  for (const auto& e : next.entries) {
    if (e.post.objectId == "p1") EXPECT_TRUE(e.authorName.empty()) << "the listed entry stays";
    if (e.post.objectId == "p3") EXPECT_EQ(e.replyCount, 0) << "later pages count 0 without replyCount";
  }
}

TEST(CommunityList, FiltersByKindAndOwnPosts) {
  CommunityListResult result;
  // Each type is added twice, once as another member's post and once as the viewer's, so a kind
  // filter finds 2 and the own filter narrows that to 1.
  for (const char* type : {"general_feedback", "bug_report", "feature_suggestion", "new_card_idea", "camera_report",
                           "translation_suggestion"}) {
    result.entries.push_back({.post = readFeedbackPost(json{{"objectId", type}, {"type", type}}), .mine = false});
    result.entries.push_back(
        {.post = readFeedbackPost(json{{"objectId", std::string(type) + "-mine"}, {"type", type}}), .mine = true});
  }
  EXPECT_EQ(visibleCommunityEntries(result, FeedbackType::bugReport, false).size(), 2u);
  EXPECT_EQ(visibleCommunityEntries(result, FeedbackType::bugReport, true).size(), 1u);
  EXPECT_EQ(visibleCommunityEntries(result, FeedbackType::featureSuggestion, false).size(), 2u);
  // The mapping applies to the kind asked for, not to the stored types. Four of the six types map
  // to general feedback, so mapping the entries as well would give 8 instead of 2.
  const auto general = visibleCommunityEntries(result, FeedbackType::cameraReport, false);
  ASSERT_EQ(general.size(), 2u) << "other kinds list as general feedback";
  EXPECT_EQ(general[0].post.type, "general_feedback");
  EXPECT_EQ(communityKindOf(FeedbackType::newCardIdea), FeedbackType::generalFeedback);
  EXPECT_EQ(communityKindOf(FeedbackType::translationSuggestion), FeedbackType::generalFeedback);
  EXPECT_EQ(communityKindOf(FeedbackType::bugReport), FeedbackType::bugReport);
}

}  // namespace
}  // namespace orvane::community
