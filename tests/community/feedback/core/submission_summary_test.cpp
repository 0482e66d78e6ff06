/*
 * Checks the short texts and dates that sum up a submission in a list. Preview and date both look
 * at the last thread message first and fall back to the post itself, each on its own terms. The
 * badge, date form and guide text are plain functions of their arguments.
 */
#include "community/feedback/core/submission_summary.h"

#include <gtest/gtest.h>

namespace orvane::community {
namespace {

using base::DateTime;

TEST(SubmissionSummaryTest, UnreadBadgeTextAroundItsLimits) {
  const std::vector<std::pair<int, std::string>> cases = {{0, ""}, {1, "1"}, {99, "99"}, {100, "99+"}, {250, "99+"}, {-1, ""}};
  for (const auto& [count, text] : cases) EXPECT_EQ(unreadBadgeText(count), text) << count;
}

TEST(SubmissionSummaryTest, PreviewAndDateFallBackToThePost) {
  const DateTime created = DateTime::utc(2024, 1, 2);
  const DateTime updated = DateTime::utc(2024, 1, 3);
  const DateTime replied = DateTime::utc(2024, 1, 4);
  FeedbackPost post{.idea = "  The opening  ", .createdAt = created, .updatedAt = updated};
  EXPECT_EQ(submissionPreviewText(post), "The opening");
  EXPECT_EQ(submissionActivityTime(post), updated);
  EXPECT_FALSE(lastPostMessage(post));
  // Without an update time the creation time is next in line; an entirely empty post gives no time
  // at all.
  post.updatedAt.reset();
  EXPECT_EQ(submissionActivityTime(post), created);

  post.thread.push_back({.author = "admin", .text = " Fixed in 2.1 ", .time = replied});
  EXPECT_EQ(submissionPreviewText(post), "Fixed in 2.1");
  EXPECT_EQ(submissionActivityTime(post), replied);
  // The fallback skips the earlier "Fixed in 2.1" message: only the last message counts, then the
  // post's own text and dates.
  post.thread.push_back({.author = "user", .text = "  ", .attachments = {{.name = "a.png", .url = "u"}}});
  EXPECT_EQ(submissionPreviewText(post), "The opening") << "an attachment-only last message";
  EXPECT_EQ(submissionActivityTime(post), created) << "the last message has no time";
  EXPECT_EQ(submissionActivityTime(FeedbackPost{}), std::nullopt);
}

TEST(SubmissionSummaryTest, DateFormByDayAndYear) {
  // Calendar days decide, not elapsed hours: 23:59 the evening before is barely twelve hours back,
  // yet it already shows month and day.
  const DateTime now = DateTime::local(2024, 6, 15, 12, 0);
  EXPECT_EQ(submissionDateForm(DateTime::local(2024, 6, 15, 0, 1), now), SubmissionDateForm::clockTime);
  EXPECT_EQ(submissionDateForm(DateTime::local(2024, 6, 14, 23, 59), now), SubmissionDateForm::monthDay);
  EXPECT_EQ(submissionDateForm(DateTime::local(2024, 1, 1), now), SubmissionDateForm::monthDay);
  EXPECT_EQ(submissionDateForm(DateTime::local(2023, 6, 15, 12), now), SubmissionDateForm::fullDate)
      << "the same day of a previous year";
}

TEST(SubmissionSummaryTest, GuideTextEllipsesBecomeOneFullStop) {
  // Three dots or one ellipsis character form a unit, and a row of units becomes one full stop.
  // Four dots are one unit plus a leftover dot, hence "..", while two dots are no unit and stay.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"  Describe the bug...  ", "Describe the bug."},
      {"Describe the bug\u2026", "Describe the bug."},
      {"Describe\u2026\u2026...", "Describe."},
      {"Describe..", "Describe.."},
      {"Describe....", "Describe.."},
      {"Plain", "Plain"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(trimGuideText(in), out) << in;
}

}  // namespace
}  // namespace orvane::community
