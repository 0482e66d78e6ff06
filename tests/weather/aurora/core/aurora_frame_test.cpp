/*
 * Feeds JSON documents to the frame list and archive parsers, and chances to the verdict table,
 * and compares the results exactly. Both parsers follow the same rule: an entry without a usable
 * picture or time is passed over, while a document of the wrong shape throws AuroraDataError. What
 * remains comes back sorted by time, oldest first. The tests need no network and share just the
 * root address, so their order does not matter.
 */
#include "weather/aurora/core/aurora_frame.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"
#include "weather/aurora/core/aurora_archive.h"
#include "weather/aurora/core/aurora_verdict.h"

namespace orvane::weather {
namespace {

using nlohmann::json;

// Has no slash at the end: relative urls are appended to it as they stand.
constexpr const char* kRoot = "https://swpc.test";

TEST(AuroraFrameList, FramesAreReadSortedAndMadeAbsolute) {
  // The entries are out of order on purpose, and the first time has blanks around it that must not
  // make it unreadable.
  const json list = json::array({
      {{"url", "/images/animations/ovation/north/b.jpg"}, {"time_tag", " 2026-12-16T03:10:00Z "}},
      {{"url", "https://cdn.test/a.jpg"}, {"time_tag", "2026-12-16T03:00:00Z"}},
      {{"url", "httpfoo/c.jpg"}, {"time_tag", "2026-12-16T03:20:00+01:00"}},
      {{"time_tag", "2026-12-16T03:30:00Z"}},                     // no url: passed over
      {{"url", "/d.jpg"}, {"time_tag", "not a time"}},            // passed over
      {{"url", "/e.jpg"}},                                        // no time: passed over
      {{"url", 17}, {"time_tag", "2026-12-16T01:00:00Z"}},        // any value is the url, as text
  });
  const std::vector<AuroraFrame> frames = parseAuroraFrameList(list, kRoot);
  // Seven entries go in and three are passed over, which leaves four.
  ASSERT_EQ(frames.size(), 4u);
  // The number 17 becomes the text "17"; as it does not start with "http" the root goes in front,
  // without a slash between them.
  EXPECT_EQ(frames[0], (AuroraFrame{base::DateTime::utc(2026, 12, 16, 1), "https://swpc.test17"}));
  // 03:20 at +01:00 is 02:20 UTC, so this frame sorts ahead of the one at 03:00 although its
  // written hour looks later.
  EXPECT_EQ(frames[1], (AuroraFrame{base::DateTime::utc(2026, 12, 16, 2, 20), "httpfoo/c.jpg"}))
      << "a url starting with \"http\" is kept as it is";
  EXPECT_EQ(frames[2], (AuroraFrame{base::DateTime::utc(2026, 12, 16, 3), "https://cdn.test/a.jpg"}));
  EXPECT_EQ(frames[3],
            (AuroraFrame{base::DateTime::utc(2026, 12, 16, 3, 10), "https://swpc.test/images/animations/ovation/north/b.jpg"}));
  for (const AuroraFrame& frame : frames) EXPECT_TRUE(frame.time.isUtc());
}

TEST(AuroraFrameList, ATimeWithoutAZoneIsLocal) {
  // Oslo is one hour ahead of UTC in December, so 04:00 local is 03:00 UTC. Without a fixed zone
  // the result would depend on the machine.
  const testing::ScopedTimeZone zone("Europe/Oslo");
  const json list = json::array({{{"url", "/a.jpg"}, {"time_tag", "2026-12-16T04:00:00"}}});
  EXPECT_EQ(parseAuroraFrameList(list, kRoot).at(0).time, base::DateTime::utc(2026, 12, 16, 3));
}

TEST(AuroraFrameList, AnythingButAListOfObjectsIsRefused) {
  // In the third document the empty object alone would just be passed over; it is the 3 beside it
  // that makes the list unreadable.
  for (const json& document : {json::object(), json("frames"), json::array({json::object(), 3})}) {
    EXPECT_THROW(parseAuroraFrameList(document, kRoot), AuroraDataError) << document.dump();
  }
  EXPECT_TRUE(parseAuroraFrameList(json::array(), kRoot).empty());
}

TEST(AuroraArchive, ResultsBecomeFramesOfTheHemisphere) {
  // A picture is given either as plain text or as a File object holding a url; the two usable
  // northern rows show one form each, newest first, so sorting is tested as well.
  const json reply = {{"results",
                       json::array({
                           {{"updatedAt", "2026-12-15T12:00:00.000Z"}, {"north", "https://files.test/n2.jpg"}},
                           {{"updatedAt", "2026-12-15T11:00:00.000Z"},
                            {"north", {{"__type", "File"}, {"url", "https://files.test/n1.jpg"}}}},
                           {{"updatedAt", "2026-12-15T13:00:00.000Z"}, {"north", {{"__type", "File"}, {"url", ""}}}},
                           {{"updatedAt", "2026-12-15T14:00:00.000Z"}, {"north", 5}},
                           {{"updatedAt", "garbage"}, {"north", "https://files.test/x.jpg"}},
                           {{"north", "https://files.test/y.jpg"}},
                           {{"updatedAt", "2026-12-15T15:00:00.000Z"}, {"south", "https://files.test/s.jpg"}},
                       })}};
  const std::vector<AuroraFrame> north = parseAuroraArchiveFrames(reply, true);
  // Of seven rows five drop out for the north: an empty url, a number as picture, an unreadable
  // time, a missing time and a row with a southern picture alone. Unlike in the frame list, a
  // number is not turned into text here.
  ASSERT_EQ(north.size(), 2u);
  EXPECT_EQ(north[0], (AuroraFrame{base::DateTime::utc(2026, 12, 15, 11), "https://files.test/n1.jpg"}));
  EXPECT_EQ(north[1], (AuroraFrame{base::DateTime::utc(2026, 12, 15, 12), "https://files.test/n2.jpg"}));
  const std::vector<AuroraFrame> south = parseAuroraArchiveFrames(reply, false);
  ASSERT_EQ(south.size(), 1u);
  EXPECT_EQ(south[0].imageUrl, "https://files.test/s.jpg");

  EXPECT_TRUE(parseAuroraArchiveFrames(json::object(), true).empty()) << "no results: none";
  // Three wrong shapes in turn: the document is no object, "results" is no list, and an element of
  // the list is no object.
  for (const json& bad : {json::array(), json{{"results", "x"}}, json{{"results", json::array({1})}}}) {
    EXPECT_THROW(parseAuroraArchiveFrames(bad, true), AuroraDataError) << bad.dump();
  }
}

TEST(AuroraArchive, TheQueryConditionAndTheFirstEntry) {
  // The 6 milliseconds check that the fraction is padded to three digits, as .006.
  const base::DateTime from = base::DateTime::utc(2026, 12, 15, 3, 4, 5, 6);
  const json where = auroraArchiveWhere({{"$gte", from}, {"$lte", from.add(base::Duration::hours(1))}});
  // Comparing text works because nlohmann::json keeps object keys sorted: "$gte" comes before
  // "$lte" and "__type" before "iso", in whatever order they were added.
  EXPECT_EQ(where.dump(),
            R"({"updatedAt":{"$gte":{"__type":"Date","iso":"2026-12-15T03:04:05.006Z"},)"
            R"("$lte":{"__type":"Date","iso":"2026-12-15T04:04:05.006Z"}}})");
  EXPECT_EQ(auroraHemisphereField(true), "north");
  EXPECT_EQ(auroraHemisphereField(false), "south");
  EXPECT_FALSE(firstAuroraArchiveEntry(json{{"results", json::array()}}));
  EXPECT_FALSE(firstAuroraArchiveEntry(json::object()));
  // The braces build a list of two objects. The first is returned unchanged, so the order of the
  // reply decides which entry that is.
  EXPECT_EQ(firstAuroraArchiveEntry(json{{"results", {{{"a", 1}}, {{"b", 2}}}}}), (json{{"a", 1}}));
}

TEST(AuroraVerdict, TheTableOfChances) {
  struct Row {
    int chance;
    AuroraVerdict verdict;
    const char* key;
    std::optional<std::uint32_t> rgb;
  };
  // The rows sit on both sides of each limit: 9 and 10, 29 and 30, 59 and 60. A limit moved by one
  // fails here.
  const Row rows[] = {
      {0, AuroraVerdict::unlikely, "aurora_verdict_unlikely", std::nullopt},
      {9, AuroraVerdict::unlikely, "aurora_verdict_unlikely", std::nullopt},
      {10, AuroraVerdict::possible, "aurora_verdict_possible", 0x4DB6AC},
      {29, AuroraVerdict::possible, "aurora_verdict_possible", 0x4DB6AC},
      {30, AuroraVerdict::likely, "aurora_verdict_likely", 0x66BB6A},
      {59, AuroraVerdict::likely, "aurora_verdict_likely", 0x66BB6A},
      {60, AuroraVerdict::high, "aurora_verdict_high", 0x00E676},
      {100, AuroraVerdict::high, "aurora_verdict_high", 0x00E676},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(auroraVerdictOf(row.chance), row.verdict) << row.chance;
    // Key and colour are looked up from the verdict, not from the chance, so the limits have to be
    // right in one place.
    EXPECT_EQ(auroraVerdictMessageKey(row.verdict), row.key) << row.chance;
    EXPECT_EQ(auroraVerdictRgb(row.verdict), row.rgb) << row.chance;
  }
}

}  // namespace
}  // namespace orvane::weather
