/*
 * Checks how launch listings and designator tables are read as text, and the small helpers that
 * turn launch names into group names, numeric ids and padded designators. The tests feed literal
 * bodies to the parsers and separate three outcomes: a usable value, an empty optional or list for
 * input that merely lacks one, and an exception for a page that is not JSON.
 */
#include "aerospace/satellites/core/starlink_launches.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace orvane::aerospace {
namespace {

TEST(StarlinkLaunchesTest, APageKeepsStarlinkGroupLaunchesWithTheirDesignatorAndWindow) {
  // Of the five results, the one without a Starlink group and the bare string are dropped, and the
  // other three keep their order, so indexes 0 to 2 below are groups 6-66, 10-12 and 7-1. The
  // first has both times and window_start wins over net; the second has an empty window_start and
  // falls back to net, where 05:06:07+02:00 is 03:06:07 UTC.
  const std::string body = R"({
    "next": "https://example.test/2.3.0/launches/?offset=100",
    "results": [
      {"name": "Falcon 9 Block 5 | Starlink Group 6-66", "launch_designator": " 2024-5 ",
       "window_start": "2024-04-28T03:00:00Z", "net": "2024-04-29T00:00:00Z"},
      {"name": "Falcon 9 Block 5 | Transporter-11", "window_start": "2024-04-28T03:00:00Z"},
      "not an object",
      {"name": "Falcon 9 Block 5 | Starlink Group 10-12", "launch_designator": "",
       "window_start": "", "net": "2024-04-30T05:06:07+02:00"},
      {"name": "Starlink Group 7-1", "launch_designator": null, "window_start": "soon"}
    ]})";
  const LaunchListPage page = parseLaunchListPage(body);
  ASSERT_EQ(page.launches.size(), 3u);
  EXPECT_EQ(page.launches[0].launchDesignator, "2024-5");
  EXPECT_EQ(page.launches[0].windowStart, base::DateTime::utc(2024, 4, 28, 3));
  EXPECT_FALSE(page.launches[1].launchDesignator) << "empty counts as none";
  EXPECT_EQ(page.launches[1].windowStart, base::DateTime::utc(2024, 4, 30, 3, 6, 7)) << "from net, in UTC";
  EXPECT_FALSE(page.launches[2].windowStart) << "a time that does not read";
  EXPECT_EQ(page.next, "https://example.test/2.3.0/launches/?offset=100");
}

TEST(StarlinkLaunchesTest, PagesOfAnotherShapeEndTheListQuietlyButNotJsonFails) {
  for (const char* body : {"[]", "{}", R"({"results": {}})", R"({"results": [], "next": null})", "3"}) {
    const LaunchListPage page = parseLaunchListPage(body);
    EXPECT_TRUE(page.launches.empty()) << body;
    EXPECT_FALSE(page.next) << body;
  }
  // Text that is not JSON throws instead of giving an empty page, so a caller can tell a failed
  // answer from the end of the list.
  EXPECT_THROW(parseLaunchListPage("<html>busy</html>"), nlohmann::json::parse_error);
}

TEST(StarlinkLaunchesTest, TheWindowRunsFromTenDaysBackToTheSixthDay) {
  // The time of day is dropped and both ends cover whole UTC days: 1 May less 10 days gives 21
  // April at midnight, and the end is the last second of 6 May, the sixth day counting 1 May
  // itself.
  const auto [start, end] = launchWindowTexts(base::DateTime::utc(2024, 5, 1, 23, 30), -10);
  EXPECT_EQ(start, "2024-04-21T00:00:00Z");
  EXPECT_EQ(end, "2024-05-06T23:59:59Z");
}

TEST(StarlinkLaunchesTest, GroupsTrainIdsAndDesignators) {
  EXPECT_EQ(starlinkGroupOf("Falcon 9 | Starlink Group  6-66 (v2 mini)"), "6-66");
  EXPECT_FALSE(starlinkGroupOf("Falcon 9 | starlink group 6-66"));
  EXPECT_FALSE(starlinkGroupOf("Starlink Group 6"));
  // The id is the negative of the first number times 100000 plus the second, here -600066.
  EXPECT_EQ(starlinkTrainId("6-66"), -(6 * 100000 + 66));
  EXPECT_EQ(starlinkTrainId("10-12"), -1000012);
  // Twenty digits exceed a 64-bit integer, and the result is no id rather than an exception or a
  // wrapped number.
  EXPECT_FALSE(starlinkTrainId("99999999999999999999-1"));
  struct Case {
    const char* in;
    const char* out;
  };
  // Surrounding spaces go and a launch number shorter than three digits is padded with zeros, with
  // a trailing piece letter kept. Longer numbers and a two-digit year pass through unchanged.
  for (const Case& c : std::vector<Case>{{"2024-5", "2024-005"}, {" 2024-05 ", "2024-005"}, {"2024-123", "2024-123"},
                                         {"2024-1234", "2024-1234"}, {"24-5", "24-5"}, {" 2024-005A ", "2024-005A"}}) {
    EXPECT_EQ(normalizeLaunchDesignator(c.in), c.out) << c.in;
  }
}

TEST(StarlinkLaunchesTest, TheDesignatorTableReadsEveryLaunchLineInAnyCase) {
  const std::string page =
      "<tr><td>Starlink Group 6-66 (Launch 150, 2024-5)</td></tr>\n"
      "<tr><td>starlink group 10-12 (launch 151, 2024-077)</td></tr>\n"
      "<tr><td>Starlink Group 6-66 (Launch 150, 2024-006)</td></tr>\n"
      "<tr><td>Starlink Group 7-1 (pending)</td></tr>\n";
  const auto table = parseStarlinkDesignatorTable(page);
  // Four lines leave two entries: the repeated group shares one key, and the pending line has no
  // designator to store.
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at("Starlink Group 6-66"), "2024-006") << "the later line wins";
  EXPECT_EQ(table.at("starlink group 10-12"), "2024-077") << "kept as written";
}

TEST(StarlinkLaunchesTest, EmptySupplementalAnswersAndNameEnds) {
  for (const char* body : {"", "<!DOCTYPE html><p>x</p>", "No SupGP data found for INTDES=2024-005", "Invalid query"}) {
    EXPECT_TRUE(isEmptySupplementalAnswer(body)) << body;
  }
  EXPECT_FALSE(isEmptySupplementalAnswer("STARLINK-1\n1 ..."));
  // Case is ignored, but the leading space of the suffix must match too, so the ending has to be a
  // separate word.
  EXPECT_TRUE(nameEndsWith("Starlink g6-66 stack", " STACK"));
  EXPECT_FALSE(nameEndsWith("STACKED", " STACK"));
}

}  // namespace
}  // namespace orvane::aerospace
