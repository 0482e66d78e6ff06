// A FlightRadar24 zone feed: its aircraft rows, and the summary-only answer
// that the fetch asks again for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "aerospace/aircraft/core/fr24_reply.h"

namespace orvane::aerospace {
namespace {

using json = nlohmann::ordered_json;

// Checks the path of a zone feed from JSON text to live aircraft. Members whose value is a list
// become rows named after their key, and each row is then read by index into an aircraft or
// skipped. Ages are worked out from the time stamps of the whole reply, not row by row. A reply
// holding a count but no rows throws its own error, so that the caller can tell it from an empty
// sky. The rows keep the reply's order, which is why the JSON here is the ordered kind, and an
// empty list still counts as a row.
TEST(Fr24Reply, EveryListBesidesTheCountsIsAnAircraftRow) {
  const json reply = json::parse(R"({"full_count": 12040, "version": 4, "stats": {"total": {}},
      "3a1f0c2d": ["4CA9B2", 51.47, -0.45, 270, 1200], "ignored": {"note": 1}, "3a1f0c40": []})");
  const std::vector<Fr24Row> rows = readFr24Reply(reply);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, "3a1f0c2d");
  EXPECT_EQ(rows[0].values[0], "4CA9B2");
  EXPECT_EQ(rows[1].id, "3a1f0c40");
}

// The error depends on two things together: full_count is present and no list is. One list, even
// the unusable [1], makes it a normal answer, and a reply without full_count gives an empty result
// instead of throwing.
TEST(Fr24Reply, CountsAloneAreASummaryOnlyAnswer) {
  EXPECT_THROW(readFr24Reply(json::parse(R"({"full_count": 9, "version": 4, "stats": {}})")), Fr24SummaryOnlyError);
  EXPECT_THROW(readFr24Reply(json::parse(R"({"full_count": 9})")), Fr24SummaryOnlyError);
  EXPECT_STREQ(Fr24SummaryOnlyError().what(), "fr24: summary-only response");
  EXPECT_EQ(readFr24Reply(json::parse(R"({"full_count": 9, "version": 4, "stats": {}, "a": [1]})")).size(), 1u);
  EXPECT_TRUE(readFr24Reply(json::parse(R"({"version": 4})")).empty()) << "no count: an empty sky, not a summary";
}

// Each text is valid JSON, so parsing succeeds and the error must come from the check of the
// top-level type. ADD_FAILURE records a missing throw and lets the loop go on to the next text.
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

namespace orvane::aerospace {
namespace {

// A row of 19 values (the feed's indices) with the given ones set.
std::string fr24Row(std::initializer_list<std::pair<int, const char*>> values, int count = 19) {
  // Unset places hold a quoted empty string, which is how the tests express a missing value. The
  // given texts are pasted in as raw JSON, so a string value must bring its own quotes. An index
  // must be below count, because the write is not bounds-checked.
  std::vector<std::string> items(static_cast<std::size_t>(count), "\"\"");
  for (const auto& [index, text] : values) items[static_cast<std::size_t>(index)] = text;
  std::string row = "[";
  for (std::size_t i = 0; i < items.size(); ++i) row += (i ? "," : "") + items[i];
  return row + "]";
}

// Seconds since the epoch, the same unit as the stamps at index 10, so the expected ages are plain
// differences.
constexpr double kLocalNow = 1'767'000'000;

// The order is north, south, west, east. At the pole the cosine of the latitude is almost 0, and
// the longitude half-width stops at 998203.37765, which is the latitude half-width divided by
// 0.000001. Neither latitude nor longitude is wrapped or cut to its usual range.
TEST(Fr24Feed, TheBoxAroundTheCentre) {
  EXPECT_EQ(fr24Bounds(0, 0, 60), "0.998203377650,-0.998203377650,-0.998203377650,0.998203377650");
  EXPECT_EQ(fr24Bounds(90, 10, 60),
            "90.998203377650,89.001796622350,-998193.377650018199,998213.377650018199") << "no clamping at the pole";
  EXPECT_EQ(fr24FeedUrl("https://data.example/", 0, 0, 60),
            "https://data.example/zones/fcgi/feed.js?bounds=0.998203377650,-0.998203377650,-0.998203377650,"
            "0.998203377650&air=1");
}

// Distinct values at each index would expose two swapped columns. The longitude is given as text
// and must still read as a number, and the stamp equals the local time, so the age is 0.
TEST(Fr24Feed, AnAircraftRowByIndex) {
  const std::string body = R"({"full_count": 3, "version": 4, "3a1f0c2d": )" +
                           fr24Row({{0, "\"4CA9B2\""}, {1, "51.47"}, {2, "\"-0.45\""}, {3, "270"}, {4, "12000"},
                                    {5, "310"}, {8, "\"A320\""}, {9, "\"EI-DVM\""}, {10, "1767000000"},
                                    {11, "\"DUB\""}, {12, "\"LHR\""}, {13, "\"FR202\""}, {15, "-960"},
                                    {16, "\"RYR202\""}, {18, "\"RYR\""}}) +
                           "}";
  const auto aircraft = parseFr24Feed(body, kLocalNow);
  ASSERT_EQ(aircraft.size(), 1u);
  const LiveAircraft& a = aircraft[0];
  EXPECT_EQ(a.icao, "4CA9B2");
  EXPECT_EQ(a.latitude, 51.47);
  EXPECT_EQ(a.longitude, -0.45);
  EXPECT_EQ(a.track, 270);
  EXPECT_EQ(a.barometricAltitude, 12000);
  EXPECT_EQ(a.groundSpeed, 310);
  EXPECT_EQ(a.verticalRate, -960);
  EXPECT_EQ(a.typeCode, "A320");
  EXPECT_EQ(a.registration, "EI-DVM");
  EXPECT_EQ(a.origin, "DUB");
  EXPECT_EQ(a.destination, "LHR");
  EXPECT_EQ(a.flightNumber, "FR202");
  EXPECT_EQ(a.callsign, "RYR202");
  EXPECT_EQ(a.operatorName, "RYR");
  EXPECT_TRUE(hasVelocity(a));
  EXPECT_EQ(a.posAgeSec, 0);
}

// A row needs at least 19 items, a position, and an altitude or speed above 0. The row "named"
// passes on its speed of 140 alone, with its altitude left empty and its track read as 0.
TEST(Fr24Feed, RowsThatCannotBeReadAreSkipped) {
  const std::string body = std::string("{") +                                              //
                           R"("short": )" + fr24Row({{1, "1"}, {2, "2"}, {4, "100"}}, 18) +   // 18 items
                           R"(, "noposition": )" + fr24Row({{1, "1"}, {4, "100"}}) +          //
                           R"(, "ground": )" + fr24Row({{1, "1"}, {2, "2"}, {4, "0"}, {5, "0"}}) +
                           R"(, "named": )" + fr24Row({{1, "1"}, {2, "2"}, {5, "140"}}) +    //
                           R"(, "altitudetext": )" + fr24Row({{0, "\"A1\""}, {1, "1"}, {2, "2"}, {4, "\"900\""}}) + "}";
  const auto aircraft = parseFr24Feed(body, kLocalNow);
  ASSERT_EQ(aircraft.size(), 2u);
  EXPECT_EQ(aircraft[0].icao, "named") << "an empty address takes the member's name";
  EXPECT_FALSE(aircraft[0].barometricAltitude);
  EXPECT_EQ(aircraft[0].track, 0);
  EXPECT_EQ(aircraft[1].icao, "A1") << "members are read in the reply's order";
  EXPECT_EQ(aircraft[1].barometricAltitude, 900) << "a numeric text reads as a number";
}

TEST(Fr24Feed, SummaryOnlyAndEmptyAnswers) {
  EXPECT_THROW(parseFr24Feed(R"({"full_count": 9, "version": 4})", kLocalNow), Fr24SummaryOnlyError);
  // This row has a position but neither altitude nor speed, so it yields no aircraft. It is still
  // a list member, which is enough to keep the summary-only error from being thrown.
  const std::string skipped = R"({"full_count": 9, "version": 4, "x": )" + fr24Row({{1, "1"}, {2, "2"}}) + "}";
  EXPECT_TRUE(parseFr24Feed(skipped, kLocalNow).empty()) << "an aircraft member was seen";
  EXPECT_THROW(parseFr24Feed("[1]", kLocalNow), AircraftFeedFormatError);
  EXPECT_THROW(parseFr24Feed("{", kLocalNow), AircraftFeedFormatError);
}

// Ages are measured against the local clock while the newest stamp lies within 60 s of it, and
// otherwise against that newest stamp. The result is held between 0 and 60 s.
TEST(Fr24Feed, AgesFromTheTimeStamps) {
  // Builds one airborne row per stamp, named r0, r1 and so on. The stamps are raw JSON too, so a
  // text stamp carries its quotes.
  const auto withStamps = [](std::initializer_list<const char*> stamps) {
    std::string body = "{";
    int i = 0;
    for (const char* stamp : stamps) {
      body += std::string(i ? "," : "") + "\"r" + std::to_string(i) + "\": " +
              fr24Row({{1, "1"}, {2, "2"}, {4, "1000"}, {10, stamp}});
      ++i;
    }
    return body + "}";
  };
  // The local clock agrees with the feed: ages against it.
  auto aircraft = parseFr24Feed(withStamps({"1766999990", "1766999900", "\"\"", "1767000030"}), kLocalNow);
  ASSERT_EQ(aircraft.size(), 4u);
  EXPECT_EQ(aircraft[0].posAgeSec, 10);
  EXPECT_EQ(aircraft[1].posAgeSec, 60) << "clamped";
  EXPECT_EQ(aircraft[2].posAgeSec, 0) << "no stamp";
  EXPECT_EQ(aircraft[3].posAgeSec, 0) << "ahead of the local clock";
  // The feed is 5 minutes behind the local clock: ages against its newest stamp.
  aircraft = parseFr24Feed(withStamps({"1766999700", "1766999680"}), kLocalNow);
  EXPECT_EQ(aircraft[0].posAgeSec, 0);
  EXPECT_EQ(aircraft[1].posAgeSec, 20);
  // Within 60 s either way the local clock is kept.
  aircraft = parseFr24Feed(withStamps({"1766999940"}), kLocalNow);
  EXPECT_EQ(aircraft[0].posAgeSec, 60);
  aircraft = parseFr24Feed(withStamps({"1766999939"}), kLocalNow);
  EXPECT_EQ(aircraft[0].posAgeSec, 0);
  // Were the infinite stamp taken as the newest, it would become the reference and the second age
  // would no longer be 10.
  aircraft = parseFr24Feed(withStamps({"\"inf\"", "1766999990"}), kLocalNow);
  EXPECT_EQ(aircraft[0].posAgeSec, 0) << "an endless stamp is no stamp";
  EXPECT_EQ(aircraft[1].posAgeSec, 10);

  // Both ages start at 0. With a matching list the first would become 5, so a 0 shows that nothing
  // was applied.
  std::vector<LiveAircraft> two(2);
  applyFr24Timestamps(two, {kLocalNow - 5}, kLocalNow);
  EXPECT_EQ(two[0].posAgeSec, 0) << "lists of different lengths are left alone";
}

}  // namespace
}  // namespace orvane::aerospace
