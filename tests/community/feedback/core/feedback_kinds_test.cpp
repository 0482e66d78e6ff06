// The kinds' icons by wire code and the public link as its bar shows it.
#include "community/feedback/core/feedback_kinds.h"

#include <gtest/gtest.h>

namespace orvane::community {
namespace {

// Codes match by exact case: "BUG_REPORT" falls back to the chat bubble, while "bug_report" has an
// icon of its own. Since general_feedback also maps to the bubble, the icon alone does not tell a
// known code from an unknown one.
TEST(FeedbackKindIcons, EveryCodeOfTheTableAndAnyOtherAsTheChatBubble) {
  const struct {
    const char* code;
    const char* icon;
  } table[] = {{"general_feedback", "chat_bubble"},  {"new_card_idea", "dashboard_customize"},
               {"camera_report", "photo_camera"},    {"bug_report", "bug_report"},
               {"feature_suggestion", "lightbulb"},  {"translation_suggestion", "translate"},
               {"BUG_REPORT", "chat_bubble"},        {"", "chat_bubble"}};
  for (const auto& row : table) EXPECT_EQ(feedbackKindIconName(row.code), row.icon) << row.code;
}

TEST(PublicLinkDisplay, HostThenPathWithoutSchemeQueryOrFragment) {
  EXPECT_EQ(publicLinkDisplayText("https://community.orvane.app/posts/P1?ref=app#top"), "community.orvane.app/posts/P1");
  EXPECT_EQ(publicLinkDisplayText("https://orvane.app"), "orvane.app") << "no path: the host alone";
  // User name and password go together with the scheme, so the shown text starts at the host.
  EXPECT_EQ(publicLinkDisplayText("http://user:pw@orvane.app/p"), "orvane.app/p");
  EXPECT_EQ(publicLinkDisplayText("orvane.app/p"), "orvane.app/p");
  // The link is the base, a slash and the post id. It needs both the flag and a non-empty id;
  // lacking either gives no link.
  EXPECT_EQ(feedbackPublicLink("https://community.orvane.app/posts", true, "P1"), "https://community.orvane.app/posts/P1");
  EXPECT_EQ(feedbackPublicLink("https://community.orvane.app/posts", true, ""), std::nullopt);
  EXPECT_EQ(feedbackPublicLink("https://community.orvane.app/posts", false, "P1"), std::nullopt);
}

}  // namespace
}  // namespace orvane::community
