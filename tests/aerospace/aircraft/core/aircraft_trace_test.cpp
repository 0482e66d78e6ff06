// Recorded aircraft traces: the time they cover and the merge of a full and
// a recent trace.
#include <gtest/gtest.h>

#include "aerospace/aircraft/core/aircraft_trace.h"

namespace orvane::aerospace {
namespace {

using json = nlohmann::ordered_json;

// Start of the test traces in seconds. The first member of a trace point is an offset in seconds
// from this time stamp.
constexpr double kStart = 1'767'000'000;

json traceDoc(double timestamp, json points) {
  return json{{"icao", "4ca9b2"}, {"timestamp", timestamp}, {"trace", std::move(points)}};
}

TEST(AircraftTrace, CoverageIsTheFirstToLastPointWidenedByFifteenMinutes) {
  // Only the offsets 100 and 1000.5 are usable. The string, the empty array and the point whose
  // offset is text are skipped without an error, so the covered time runs from kStart - 800 to
  // kStart + 1900.5.
  const json doc = traceDoc(kStart, json::array({json::array({100, 51.1, -0.4}), "bad", json::array(),
                                                  json::array({"x", 1}), json::array({1000.5, 51.2, -0.5})}));
  // Both ends of the widened range are inclusive: exactly 900 s outside the first or last point
  // still counts, and one millisecond more does not.
  EXPECT_TRUE(traceCoversTime(doc, kStart + 100 - 900));
  EXPECT_FALSE(traceCoversTime(doc, kStart + 100 - 900.001));
  EXPECT_TRUE(traceCoversTime(doc, kStart + 1000.5 + 900));
  EXPECT_FALSE(traceCoversTime(doc, kStart + 1000.5 + 900.001));

  // The last point must lie at least 30 s after the asked time: 1000.5 - 970.5 is exactly 30 and
  // passes, 1000.5 - 970.6 is 29.9 and fails.
  EXPECT_TRUE(traceReachesBeyond(doc, kStart + 970.5));
  EXPECT_FALSE(traceReachesBeyond(doc, kStart + 970.6));
}

TEST(AircraftTrace, NoTimeStampOrNoUsablePointCoversNothing) {
  EXPECT_FALSE(traceCoversTime(json{{"trace", json::array({json::array({1})})}}, kStart));
  EXPECT_FALSE(traceCoversTime(json{{"timestamp", kStart}}, kStart));
  EXPECT_FALSE(traceCoversTime(traceDoc(kStart, json::array()), kStart));
  // Without a usable offset there is no last point, so even a time before the trace's start is not
  // reached.
  EXPECT_FALSE(traceReachesBeyond(traceDoc(kStart, json::array({json::array({"t"})})), kStart - 100));
}

// A missing member merely covers nothing, as in the test above, but a member that is present with
// the wrong type throws. Parsing also throws for text that is not JSON and for a document that is
// not an object.
TEST(AircraftTrace, MembersOfTheWrongTypeAreErrors) {
  EXPECT_THROW(traceCoversTime(json{{"timestamp", "soon"}, {"trace", json::array()}}, kStart), AircraftTraceError);
  EXPECT_THROW(traceReachesBeyond(json{{"timestamp", kStart}, {"trace", json::object()}}, kStart), AircraftTraceError);
  EXPECT_THROW(parseAircraftTraceDoc("[1]", "u"), AircraftTraceError);
  EXPECT_THROW(parseAircraftTraceDoc("{", "u"), AircraftTraceError);
  EXPECT_EQ(parseAircraftTraceDoc(R"({"timestamp": 1})", "https://t/1").address, "https://t/1");
}

TEST(AircraftTrace, TheRecentTraceIsLaidOverTheFullOne) {
  const AircraftTraceDoc full{traceDoc(kStart, json::array({json::array({0, 1.0}), json::array({150, 2.0}),
                                                             json::array({300, 3.0, "extra"})})),
                              "https://t/full"};
  // The recent trace starts 100 s later, so its offsets 50, -100 and 250 become 150, 0 and 350 on
  // the full trace's clock.
  const AircraftTraceDoc recent{traceDoc(kStart + 100, json::array({json::array({50, 20.0}), json::array({-100, 0.5}),
                                                                     json::array({250, 40.0}), "bad"})),
                                "https://t/recent"};
  const auto merged = mergeAircraftTraces(full, recent);
  ASSERT_TRUE(merged);
  // The merged document keeps the address and time stamp of the full trace, which is why the
  // recent offsets have to be shifted.
  EXPECT_EQ(merged->address, "https://t/full");
  EXPECT_EQ(merged->document["icao"], "4ca9b2");
  EXPECT_EQ(merged->document["timestamp"], kStart);
  // Points come out in time order. At 0 and 150 the recent point replaces the full one, 300 stays
  // whole with its extra member, 350 is added and "bad" is dropped.
  const json expected = json::array(
      {json::array({0.0, 0.5}), json::array({150.0, 20.0}), json::array({300, 3.0, "extra"}), json::array({350.0, 40.0})});
  EXPECT_EQ(merged->document["trace"], expected) << merged->document["trace"].dump();
}

TEST(AircraftTrace, AMissingTraceGivesTheOther) {
  const AircraftTraceDoc full{traceDoc(kStart, json::array()), "f"};
  const AircraftTraceDoc recent{traceDoc(kStart, json::array()), "r"};
  EXPECT_EQ(mergeAircraftTraces(std::nullopt, recent), recent);
  EXPECT_EQ(mergeAircraftTraces(full, std::nullopt), full);
  EXPECT_FALSE(mergeAircraftTraces(std::nullopt, std::nullopt));
  // A recent document that is there but has no trace throws; the merge does not quietly fall back
  // to the full one.
  EXPECT_THROW(mergeAircraftTraces(full, AircraftTraceDoc{json{{"timestamp", 1}}, "r"}), AircraftTraceError);
}

}  // namespace
}  // namespace orvane::aerospace
