/*
 * Checks how a public post is flattened into display rows and how a reply is added to it. The rows
 * run from the opening text through the single older reply to the thread. Two separate inputs
 * decide a row's flags: the viewer's name and the server's own mark on the message.
 */
#include "community/feedback/core/public_post_rows.h"

#include <gtest/gtest.h>

namespace orvane::community {
namespace {

TEST(PublicPostRows, OpeningRowLegacyReplyThenThreadAndOwnership) {
  FeedbackPost post{.objectId = "P", .type = "bug_report", .idea = "  ", .reply = "Thanks, fixed",
                    .thread = {{.author = "admin", .text = "More?", .authorName = "Staff", .id = "m1"},
                               {.author = "user", .text = "Yes", .authorName = "ann", .id = "m2"},
                               {.author = "user", .text = "Mine", .authorName = "bob", .id = "", .mine = true}},
                    .authorName = "ann"};
  // The blank opening text gives no row, so the reply and three messages make four. A matching
  // name is enough for own, while editable also needs the server's mark and a message id.
  auto rows = publicPostRows(post, "ann");
  ASSERT_EQ(rows.size(), 4u) << "no opening row for an empty text without files";
  EXPECT_TRUE(rows[0].staff);
  EXPECT_EQ(rows[0].text, "Thanks, fixed") << "the older reply first";
  EXPECT_EQ(rows[1].authorName, "") << "staff messages carry no author name";
  EXPECT_FALSE(rows[1].own);
  EXPECT_TRUE(rows[2].own) << "the viewer's name equals the author's";
  EXPECT_FALSE(rows[2].editable) << "not marked as the viewer's by the server";
  EXPECT_TRUE(rows[3].own);
  EXPECT_FALSE(rows[3].editable) << "no id, nothing to edit";
  EXPECT_FALSE(publicPostRows(post, "")[2].own) << "signed out, a name never matches";

  post.idea = "Dark mode";
  post.mine = true;
  // With no viewer name, the mark alone makes the opening row own and editable. The count is now 1
  // + 1 + 3.
  rows = publicPostRows(post, "");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_TRUE(rows[0].opening);
  EXPECT_TRUE(rows[0].editable);
  EXPECT_TRUE(rows[0].own);
}

TEST(PublicPostRows, AReplyExtendsTheThreadAndDropsTheViewersMarks) {
  const base::DateTime now = base::DateTime::utc(2027, 1, 2, 10);
  const FeedbackPost post{.objectId = "P", .idea = "x", .isPublic = true, .authorName = "ann", .locked = false,
                          .readAt = now, .mine = true, .ideaEditedAt = now};
  // The new message has no id and no mine mark, so it can't be edited from this local copy.
  const FeedbackPost replied = withPublicReply(post, "Agreed", "bob", now);
  ASSERT_EQ(replied.thread.size(), 1u);
  EXPECT_EQ(replied.thread[0], (FeedbackMessage{.author = "user", .text = "Agreed", .time = now, .authorName = "bob"}));
  EXPECT_EQ(replied.updatedAt, now);
  EXPECT_FALSE(replied.mine);
  EXPECT_FALSE(replied.readAt);
  EXPECT_FALSE(replied.ideaEditedAt);
  EXPECT_TRUE(replied.isPublic);
  EXPECT_EQ(replied.authorName, "ann");
}

}  // namespace
}  // namespace orvane::community
