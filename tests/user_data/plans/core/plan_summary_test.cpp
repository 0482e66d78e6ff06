/*
 * Covers how stored plans are turned into list summaries, shot documents and shareable text.
 * planSummaries finds a title and a time for each item, and sortByPlanTime then orders the result
 * in place. shotDocument and shotDocumentKeepingPriority derive a shot from a plan record, and
 * planDocumentText gathers shots under the plan's own keys.
 */
#include "user_data/plans/core/plan_summary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "user_data/plans/core/plan_shot_document.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

TEST(PlanPriority, ReadsNumbersAndTextsClampedToZeroToThree) {
  // Fractions are cut, not rounded, so 2.9 gives 2. Text that holds no number, null, a missing key
  // and a document that is no object give 0.
  const struct {
    const char* document;
    int expected;
  } cases[] = {
      {R"({"priority":2})", 2},      {R"({"priority":2.9})", 2},  {R"({"priority":"3"})", 3},
      {R"({"priority":7})", 3},      {R"({"priority":-1})", 0},   {R"({"priority":"high"})", 0},
      {R"({"priority":null})", 0},   {R"({})", 0},                {R"([2])", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(readPriority(json::parse(c.document)), c.expected) << c.document;
}

TEST(PlanSummaries, TitleAndTimeFallBackInOrder) {
  UserDataItem titled{.sid = "a", .data = R"({"title":" Dawn ","ephemeris":{"currentTime":300}})", .localUpdatedAt = 9};
  UserDataItem columnOnly{.sid = "b", .data = R"({"title":"  "})", .localUpdatedAt = 100, .title = "Column"};
  // Broken JSON must not lose the item: it still gets a summary, with a placeholder title and its
  // local update time.
  UserDataItem unreadable{.sid = "c", .data = "{oops", .localUpdatedAt = 200};
  std::vector<PlanSummary> summaries = planSummaries({titled, columnOnly, unreadable});
  ASSERT_EQ(summaries.size(), 3u);
  EXPECT_EQ(summaries[0].title, "Dawn");
  EXPECT_EQ(summaries[0].planTimeMs, 300);
  EXPECT_EQ(summaries[1].title, "Column");
  EXPECT_EQ(summaries[1].planTimeMs, 100) << "without a plan time the item's local update time";
  EXPECT_EQ(summaries[2].title, "Untitled plan");
  // Earliest first: the plan times are 300, 100 and 200, so the order becomes b, c, a.
  sortByPlanTime(summaries);
  EXPECT_EQ(summaries[0].item.sid, "b");
  EXPECT_EQ(summaries[1].item.sid, "c");
  EXPECT_EQ(summaries[2].item.sid, "a");
}

TEST(ShotDocuments, CarryTitleParentAndStampAndKeepOnlyAPriorityAboveZero) {
  const json record = {{"title", "x"}, {"priority", 1}, {"map", {{"lat", 2}}}};
  const json shot = shotDocument(record, "Arch", "p1", 1234);
  // Plain json sorts its keys, so this comparison says nothing about order; the ordered_json dump
  // below does.
  EXPECT_EQ(shot, (json{{"title", "Arch"}, {"priority", 1}, {"map", {{"lat", 2}}}, {"parentSid", "p1"},
                        {"modifiedAt", 1234}}));
  // The last argument replaces the record's priority 1 with 2; further down, 0 removes the key.
  EXPECT_EQ(shotDocumentKeepingPriority(record, "Arch", "p1", 1, 2)["priority"], 2);
  // The record's own key order is kept; the shot's keys follow it.
  EXPECT_EQ(shotDocument(ordered_json{{"map", 1}, {"tools", 2}}, "T", "p", 5).dump(),
            R"({"map":1,"tools":2,"title":"T","parentSid":"p","modifiedAt":5})");
  EXPECT_FALSE(shotDocumentKeepingPriority(record, "Arch", "p1", 1, 0).contains("priority"));
  EXPECT_EQ(shotDocument(json::array(), "T", "p", 5)["title"], "T") << "a record that is no object starts empty";
  const json following = {{"ephemeris", {{"autoUpdateTime", true}, {"currentTime", 7}}}};
  EXPECT_EQ(json(shotDocument(following, "T", "p", 5)["ephemeris"]),
            (json{{"autoUpdateTime", false}, {"currentTime", 7}}))
      << "a shot keeps its own time";
}

TEST(PlanDocumentText, ListsNonEmptyShotsAfterThePlansOwnKeys) {
  const ordered_json plan = {{"version", 2}, {"title", "Alps"}};
  // The middle shot has an empty document and must vanish although it has a name. Name and
  // priority are added after a shot's own keys, and priority 0 adds none.
  const std::vector<SharedShotDocument> shots = {
      {ordered_json{{"title", "a"}}, "First", 2},
      {ordered_json::object(), "Empty", 0},
      {ordered_json{{"title", "b"}}, "Second", 0},
  };
  const std::string text = planDocumentText(plan, shots, "raw");
  EXPECT_EQ(text,
            "{\n  \"version\": 2,\n  \"title\": \"Alps\",\n  \"plans\": [\n    {\n      \"title\": \"a\",\n"
            "      \"name\": \"First\",\n      \"priority\": 2\n    },\n    {\n      \"title\": \"b\",\n"
            "      \"name\": \"Second\"\n    }\n  ]\n}");
  EXPECT_FALSE(ordered_json::parse(planDocumentText(plan, {{ordered_json::object(), "E", 0}}, "")).contains("plans"));
  // With no usable plan object the raw text comes back unchanged, and the shots are ignored.
  EXPECT_EQ(planDocumentText(ordered_json::object(), shots, "raw text"), "raw text");
  EXPECT_EQ(planDocumentText(ordered_json::array(), shots, "raw text"), "raw text");
}

}  // namespace
}  // namespace orvane::user_data
