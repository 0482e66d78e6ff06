// A FlightRadar24 zone feed: its aircraft rows, and the summary-only answer
// that the fetch asks again for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "aerospace/aircraft/core/fr24_reply.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

TEST(Fr24Reply, EveryListBesidesTheCountsIsAnAircraftRow) {
  const json reply = json::parse(R"({"full_count": 12040, "version": 4, "stats": {"total": {}},
      "3a1f0c2d": ["4CA9B2", 51.47, -0.45, 270, 1200], "ignored": {"note": 1}, "3a1f0c40": []})");
  const std::vector<Fr24Row> rows = readFr24Reply(reply);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, "3a1f0c2d");
  EXPECT_EQ(rows[0].values[0], "4CA9B2");
  EXPECT_EQ(rows[1].id, "3a1f0c40");
}

TEST(Fr24Reply, CountsAloneAreASummaryOnlyAnswer) {
  EXPECT_THROW(readFr24Reply(json::parse(R"({"full_count": 9, "version": 4, "stats": {}})")), Fr24SummaryOnlyError);
  EXPECT_THROW(readFr24Reply(json::parse(R"({"full_count": 9})")), Fr24SummaryOnlyError);
  EXPECT_STREQ(Fr24SummaryOnlyError().what(), "fr24: summary-only response");
  EXPECT_EQ(readFr24Reply(json::parse(R"({"full_count": 9, "version": 4, "stats": {}, "a": [1]})")).size(), 1u);
  EXPECT_TRUE(readFr24Reply(json::parse(R"({"version": 4})")).empty()) << "no count: an empty sky, not a summary";
}

TEST(Fr24Reply, AReplyThatIsNoObjectIsAFormatError) {
  for (const char* text : {"[]", "null", "\"feed\"", "42"}) {
    try {
      readFr24Reply(json::parse(text));
      ADD_FAILURE() << text;
    } catch (const AircraftFeedFormatError& error) {
      EXPECT_STREQ(error.what(), "fr24: not an object") << text;
    }
  }
}

}  // namespace
}  // namespace orvane::aerospace
