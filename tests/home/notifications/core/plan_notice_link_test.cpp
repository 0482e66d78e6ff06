/*
 * Pins down which texts parse as a plan notice and how narrowing rewrites such a link, working on
 * strings alone. Refused input yields an empty result, whether the scheme, a field or the relation
 * between two fields is at fault. Narrowed links are fed back to the parser, so the writing and
 * reading sides are held to the same format.
 */
#include "home/notifications/core/plan_notice_link.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::home {
namespace {

std::string link(const std::string& query) { return "orvaneearth://plan-notice?" + query; }

// Spans 86,400,000 ms, one day, and names no plan.
constexpr const char* kDay = "kind=tomorrowPlans&from=1700000000000&until=1700086400000&owner=abc123";

TEST(PlanNoticeLink, ReadsANotice) {
  const auto notice = parsePlanNoticePayloadSafely(link(std::string(kDay) + "&sid=p1"));
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->kind, NotificationKind::tomorrowPlans);
  EXPECT_EQ(notice->owner, "abc123");
  EXPECT_EQ(notice->from.millisecondsSinceEpoch(), 1700000000000);
  EXPECT_EQ(notice->until.millisecondsSinceEpoch(), 1700086400000);
  EXPECT_EQ(notice->planId, "p1");

  // A sid is optional for this kind, while upcomingPlan is refused without one.
  const auto withoutSid = parsePlanNoticePayloadSafely(link(kDay));
  ASSERT_TRUE(withoutSid);
  EXPECT_EQ(withoutSid->planId, std::nullopt);
  // Escapes in the query are decoded.
  const auto escaped = parsePlanNoticePayloadSafely(link("kind=nextWeekPlans&from=0&until=1&owner=a%20b+c"));
  ASSERT_TRUE(escaped);
  // Both %20 and + stand for a space in the query.
  EXPECT_EQ(escaped->owner, "a b c");
  // Scheme and host are matched without regard to case.
  EXPECT_TRUE(parsePlanNoticePayloadSafely("OrvaneEarth://Plan-Notice?" + std::string(kDay)));
}

TEST(PlanNoticeLink, RefusesWhatIsNotAValidNotice) {
  // Several rows sit just past a limit: 691200001 is one millisecond over eight days (8 x
  // 86,400,000), and 8640000000000001 is one past the largest date. With the smallest 64-bit
  // integer as from, until minus from does not fit in 64 bits, so the subtraction cannot come
  // before a range check.
  const struct {
    std::string text;
    const char* why;
  } cases[] = {
      {"", "empty"},
      {"plan-notice", "no scheme"},
      {"https://plan-notice?" + std::string(kDay), "another scheme"},
      {"orvaneearth://plan?" + std::string(kDay), "another host"},
      {"orvaneearth:plan-notice?" + std::string(kDay), "no authority"},
      {link("kind=upcomingPlan&from=0&until=1&owner=a"), "an upcoming plan without sid"},
      {link("kind=upcomingPlan&from=0&until=1&owner=a&sid="), "an upcoming plan with an empty sid"},
      {link("kind=appUpdates&from=0&until=1&owner=a"), "not a plan kind"},
      {link("kind=&from=0&until=1&owner=a"), "no kind"},
      {link("kind=tomorrowPlans&from=0&until=1&owner="), "empty owner"},
      {link("kind=tomorrowPlans&from=0&until=1"), "owner missing"},
      {link("kind=tomorrowPlans&from=x&until=1&owner=a"), "from not an integer"},
      {link("kind=tomorrowPlans&from=0&until=1.5&owner=a"), "until not an integer"},
      {link("kind=tomorrowPlans&from=5&until=5&owner=a"), "from equal to until"},
      {link("kind=tomorrowPlans&from=6&until=5&owner=a"), "from after until"},
      {link("kind=tomorrowPlans&from=0&until=691200001&owner=a"), "more than eight days"},
      {link("kind=tomorrowPlans&from=8640000000000000&until=8640000000000001&owner=a"), "beyond the date range"},
      {link("kind=tomorrowPlans&from=-9223372036854775808&until=1&owner=a"), "a span that would overflow"},
      {link("kind=tomorrowPlans&from=0&until=99999999999999999999&owner=a"), "an integer too large"},
      {link("kind=tomorrowPlans&from=0&until=1&owner=a%2"), "a cut escape"},
      {link("kind=tomorrowPlans&from=0&until=1&owner=a%zz"), "a broken escape"},
  };
  for (const auto& c : cases) EXPECT_FALSE(parsePlanNoticePayloadSafely(c.text)) << c.why;
  EXPECT_FALSE(parsePlanNoticePayloadSafely(std::nullopt));
}

TEST(PlanNoticeLink, SpanAndLengthLimits) {
  // The limit applies to the span, not to until: 691201000 - 1000 is exactly eight days and
  // passes, one millisecond more does not.
  EXPECT_TRUE(parsePlanNoticePayloadSafely(link("kind=tomorrowPlans&from=1000&until=691201000&owner=a")));
  EXPECT_FALSE(parsePlanNoticePayloadSafely(link("kind=tomorrowPlans&from=1000&until=691201001&owner=a")));
  // The earliest date is itself still allowed.
  EXPECT_TRUE(
      parsePlanNoticePayloadSafely(link("kind=tomorrowPlans&from=-8640000000000000&until=-8639999999999999&owner=a")));

  // The unknown field pad is ignored by the parser, so length alone decides. The link must start
  // out shorter than the limit, or the unsigned subtraction below would wrap around.
  std::string longest = link(std::string(kDay) + "&pad=");
  longest.append(kMaxPlanNoticeLinkLength - longest.size(), 'x');
  EXPECT_TRUE(parsePlanNoticePayloadSafely(longest));
  EXPECT_FALSE(parsePlanNoticePayloadSafely(longest + "x"));
}

// Narrowing turns the kind into upcomingPlan, adds the sid in escaped form, since "plan 7" has a
// space, and sets until to one second after from. The owner and unknown fields are kept, the
// latter with their escapes untouched.
TEST(PlanNoticeLink, NarrowedLinkNamesOnePlan) {
  const std::string received = link(std::string(kDay) + "&extra=keep%20me");
  const auto narrowed = narrowedPlanNoticeLink(received, "plan 7");
  ASSERT_TRUE(narrowed);
  const auto notice = parsePlanNoticePayloadSafely(*narrowed);
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->kind, NotificationKind::upcomingPlan);
  EXPECT_EQ(notice->planId, "plan 7");
  EXPECT_EQ(notice->owner, "abc123");
  EXPECT_EQ(notice->from.millisecondsSinceEpoch(), 1700000000000);
  EXPECT_EQ(notice->until.millisecondsSinceEpoch(), 1700000001000);
  EXPECT_NE(narrowed->find("extra=keep%20me"), std::string::npos) << *narrowed;
  // A text that is no plan notice cannot be narrowed.
  EXPECT_FALSE(narrowedPlanNoticeLink("https://example.org", "p"));
}

}  // namespace
}  // namespace orvane::home
