/*
 * Checks how a post becomes a chat view. messagesOfPost flattens the post into timeline messages,
 * layOutTimeline turns those into message items with separators between them, and groupBreak
 * decides whether two neighbours belong to one run. The helpers build messages and reduce a layout
 * to its run flags or to its item kinds, so that each test compares only the aspect it is about. A
 * second group of tests covers how an attachment is sorted into image or file.
 */
#include "community/feedback/core/chat_timeline.h"

#include <gtest/gtest.h>

namespace orvane::community {
namespace {

using Kind = ChatTimelineItem::Kind;
using base::DateTime;

ChatTimelineMessage mine(std::optional<DateTime> time, std::string text = "x") {
  return {.text = std::move(text), .time = time, .own = true};
}
ChatTimelineMessage team(std::optional<DateTime> time) { return {.staff = true, .text = "t", .time = time}; }

// The message items of a list as (first, last) pairs.
std::vector<std::pair<bool, bool>> groups(const std::vector<ChatTimelineMessage>& messages) {
  std::vector<std::pair<bool, bool>> out;
  // Separators are dropped here, so a result has one pair per message; {true, true} is a message
  // that forms a run alone.
  for (const ChatTimelineItem& item : layOutTimeline(messages)) {
    if (item.kind == Kind::message) out.emplace_back(item.isFirstInGroup, item.isLastInGroup);
  }
  return out;
}

std::vector<Kind> kinds(const std::vector<ChatTimelineMessage>& messages) {
  std::vector<Kind> out;
  for (const ChatTimelineItem& item : layOutTimeline(messages)) out.push_back(item.kind);
  return out;
}

// The limit is inclusive: a gap of exactly 30 minutes still joins. The separator follows the same
// decision, with space inside a run and groupSpace between two runs. The first message has only
// the date chip before it.
TEST(ChatTimelineTest, ThirtyMinutesApartStayInOneRunAndOneMicrosecondMoreBreaksIt) {
  const DateTime t0 = DateTime::local(2024, 5, 1, 10, 0);
  const DateTime exactly = t0.add(base::Duration::minutes(30));
  const DateTime beyond = exactly.add(base::Duration::microseconds(1));
  EXPECT_FALSE(groupBreak(mine(t0), mine(exactly)));
  EXPECT_TRUE(groupBreak(mine(t0), mine(beyond)));
  EXPECT_EQ(groups({mine(t0), mine(exactly)}), (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
  EXPECT_EQ(groups({mine(t0), mine(beyond)}), (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}}));
  EXPECT_EQ(kinds({mine(t0), mine(exactly)}), (std::vector<Kind>{Kind::dateChip, Kind::message, Kind::space, Kind::message}));
  EXPECT_EQ(kinds({mine(t0), mine(beyond)}),
            (std::vector<Kind>{Kind::dateChip, Kind::message, Kind::groupSpace, Kind::message}));
}

TEST(ChatTimelineTest, GroupBreaksBySideAndAuthorBeforeTime) {
  // One shared time for the messages keeps the time rule out of play, so a break can come only
  // from the side or the author name.
  const DateTime t = DateTime::local(2024, 5, 1, 10, 0);
  EXPECT_TRUE(groupBreak(team(t), mine(t))) << "the side changes on the same minute";
  ChatTimelineMessage ann{.text = "a", .time = t, .authorName = "ann"};
  ChatTimelineMessage bob{.text = "b", .time = t, .authorName = "bob"};
  EXPECT_TRUE(groupBreak(ann, bob));
  EXPECT_FALSE(groupBreak(ann, ann));
  EXPECT_TRUE(groupBreak(mine(std::nullopt), team(std::nullopt))) << "no time, but the side differs";
}

TEST(ChatTimelineTest, MessagesWithoutTimeNeverStartADayNorBreakByTime) {
  const DateTime t = DateTime::local(2024, 5, 1, 10, 0);
  EXPECT_FALSE(groupBreak(mine(t), mine(std::nullopt)));
  EXPECT_FALSE(groupBreak(mine(std::nullopt), mine(t.add(base::Duration::days(3)))));
  // An undated message at the head of the list gets a groupSpace where a dated one would get a
  // chip. The chip before the second message does not depend on groupBreak, which finds no break
  // by time when either side is undated.
  EXPECT_EQ(kinds({mine(std::nullopt), mine(t)}),
            (std::vector<Kind>{Kind::groupSpace, Kind::message, Kind::dateChip, Kind::message}))
      << "a dated message after an undated one gets a chip; the undated one none";
  EXPECT_EQ(kinds({mine(t), mine(std::nullopt)}), (std::vector<Kind>{Kind::dateChip, Kind::message, Kind::space, Kind::message}));
}

// The two messages are only five minutes apart, well inside the 30 minute limit, so the change of
// day alone causes the break. Both times are built as local ones, which puts that midnight in the
// zone of the machine running the test.
TEST(ChatTimelineTest, MidnightBetweenTwoMessagesPutsADateChipBetweenThem) {
  const DateTime before = DateTime::local(2024, 5, 1, 23, 58);
  const DateTime after = DateTime::local(2024, 5, 2, 0, 3);
  EXPECT_TRUE(groupBreak(mine(before), mine(after)));
  const auto items = layOutTimeline({mine(before), mine(after)});
  // Stops the test here on a wrong size, because items[2] below would otherwise read past the end.
  // The expected order is chip, message, chip, message.
  ASSERT_EQ(items.size(), 4u);
  // The chip takes the place of the groupSpace and carries the index of the message it precedes.
  EXPECT_EQ(items[2], (ChatTimelineItem{.kind = Kind::dateChip, .index = 1}));
  EXPECT_EQ(groups({mine(before), mine(after)}), (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}}));
}

TEST(ChatTimelineTest, MessagesOfPostOpeningThenThread) {
  const DateTime created = DateTime::utc(2024, 5, 1, 9);
  FeedbackPost post{.objectId = "P",
                    .idea = "It crashes",
                    .createdAt = created,
                    .thread = {{.author = "admin", .text = "Which version?", .id = "m1"},
                               {.author = "user", .text = "2.1", .id = "m2", .mine = true, .editTime = created},
                               {.author = "user", .text = "local", .id = "", .mine = true}},
                    .mine = true,
                    .ideaEditedAt = created};
  const auto messages = messagesOfPost(post);
  ASSERT_EQ(messages.size(), 4u);
  // Whole-value comparison also pins the fields not listed, such as staff and messageId, to their
  // defaults. The edited mark comes from ideaEditedAt and own from the post's mine flag.
  EXPECT_EQ(messages[0], (ChatTimelineMessage{.text = "It crashes", .time = created, .opening = true,
                                              .editable = true, .edited = true, .own = true}));
  EXPECT_TRUE(messages[1].staff);
  EXPECT_FALSE(messages[1].own);
  EXPECT_FALSE(messages[1].editable);
  EXPECT_EQ(messages[2].messageId, "m2");
  EXPECT_TRUE(messages[2].editable && messages[2].edited && messages[2].own);
  EXPECT_FALSE(messages[3].editable) << "a message without an id cannot be changed";

  post.idea.clear();
  EXPECT_EQ(messagesOfPost(post).size(), 3u) << "no opening message without text or files";
  // A file alone is enough to bring the opening message back, even with the idea still empty.
  post.attachments.push_back({.name = "a.png", .url = "https://f.example/a.png"});
  EXPECT_TRUE(messagesOfPost(post)[0].opening);
}

// The separator appears only when both parts are there; with neither, the line is an empty string.
TEST(ChatTimelineTest, MetaLineJoinsClockAndEditedMark) {
  EXPECT_EQ(messageMetaLine("10:04", true, "Edited"), "10:04 \u00B7 Edited");
  EXPECT_EQ(messageMetaLine(std::nullopt, true, "Edited"), "Edited") << "edited, not the last of its run";
  EXPECT_EQ(messageMetaLine("10:04", false, "Edited"), "10:04");
  EXPECT_EQ(messageMetaLine(std::nullopt, false, "Edited"), "");
}

}  // namespace
}  // namespace orvane::community

#include "community/feedback/core/chat_attachments.h"

namespace orvane::community {
namespace {

// The path of a readable address decides, without its query: b.HEIC?token=1 is an image,
// get?file=a.png is not. The name counts for local bytes and for an address that cannot be read.
// With neither address nor bytes, even a.png is no image.
TEST(ChatAttachmentsTest, ImagesByPathOrNameAndFilesForTheRest) {
  struct Case {
    const char* name;
    FeedbackAttachment attachment;
    bool image;
  };
  const std::vector<Case> cases = {
      {"local JPG, any case", {.name = "SHOT.JPG", .url = "", .bytes = std::string("x")}, true},
      {"local PDF", {.name = "log.pdf", .url = "", .bytes = std::string("x")}, false},
      {"HEIC path with a query", {.name = "f", .url = "https://files.example/a/b.HEIC?token=1"}, true},
      {"query that looks like an image", {.name = "f", .url = "https://files.example/get?file=a.png"}, false},
      {"no address and no bytes", {.name = "a.png", .url = ""}, false},
      {"address that does not read: the name", {.name = "a.webp", .url = "not an address"}, true},
      {"gif", {.name = "x", .url = "https://h.example/x.gif"}, true},
      {"jpeg", {.name = "x", .url = "https://h.example/x.jpeg"}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isImageAttachment(c.attachment), c.image) << c.name;
    // The two predicates must be exact opposites, so an attachment is never shown twice or left
    // out.
    EXPECT_EQ(isFileAttachment(c.attachment), !c.image) << c.name;
  }
}

}  // namespace
}  // namespace orvane::community
