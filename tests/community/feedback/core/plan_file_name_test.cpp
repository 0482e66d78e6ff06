/*
 * Checks that a plan title becomes a usable file name, with "Plan" when nothing usable is left,
 * and that the plan attachment takes its name from the same rule.
 */
#include "community/feedback/core/plan_file_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane::community {
namespace {

TEST(PlanFileName, MakesTheTitleSafeForFileSystems) {
  struct Case {
    std::optional<std::string> title;
    const char* expected;
  };
  // A run of replaced characters and underscores shrinks to one, then the ends are trimmed:
  // "moon_/_rise" gives "moon_rise". The length 14 takes in the NUL after 13 written characters.
  const Case cases[] = {
      {"  a/b\\c:d  ", "a_b_c_d"},
      {"///", "Plan"},
      {"__x__", "x"},
      {"Milky Way arch", "Milky Way arch"},
      {std::nullopt, "Plan"},
      {" \t ", "Plan"},
      {"a*?\"<>|b", "a_b"},
      {"moon_/_rise", "moon_rise"},
      {std::string("tab\there\nand\x1f", 14), "tab_here_and"},
      {"Mondaufgang über dem Säntis: 3/4", "Mondaufgang über dem Säntis_ 3_4"},
      {"_", "Plan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(planFileName(c.title), c.expected) << c.title.value_or("<none>");
  }
}

TEST(PlanFileName, AttachesThePlanAsAJsonDocument) {
  const FeedbackAttachment attachment = planAttachment("Sunset: Matterhorn", R"({"title":"Sunset"})");
  EXPECT_EQ(attachment.name, "Sunset_ Matterhorn.ruv");
  EXPECT_EQ(attachment.bytes, R"({"title":"Sunset"})");
  EXPECT_EQ(attachment.mediaType, "application/json");
  EXPECT_EQ(planAttachment(std::nullopt, "{}").name, "Plan.ruv");
}

}  // namespace
}  // namespace orvane::community
