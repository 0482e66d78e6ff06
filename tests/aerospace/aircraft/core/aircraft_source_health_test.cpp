// The stored form of a source check, its one-line summary and payload sizes.
#include "aerospace/aircraft/core/aircraft_source_health.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

using nlohmann::json;

// Units step at 1000, not 1024. 1250 bytes is exactly 1.25 KB and must round up to 1.3; rounding a
// tie to the even digit, as printf commonly does, would print 1.2. The unit is chosen before
// rounding, so 999999 bytes stays in KB and reads 1000.0.
TEST(FormatPayloadSize, DecimalUnitsAtTheirBoundaries) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0 B"},           {999, "999 B"},           {1'000, "1.0 KB"},        {1'250, "1.3 KB"},
      {999'999, "1000.0 KB"}, {1'000'000, "1.0 MB"}, {25'340'000, "25.3 MB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(formatPayloadSize(bytes), text) << bytes;
}

// A fractional size is cut, not rounded: 12000.9 gives 12000. A null count is read as no count,
// which differs from 0.
TEST(AircraftSourceHealthFromJson, ReadsEveryMemberByItsRule) {
  const AircraftSourceHealth full = aircraftSourceHealthFromJson(
      json{{"status", "slow"}, {"latencyMs", 420}, {"payloadBytes", 12'000.9}, {"aircraftCount", 7},
           {"geomAltitudeCount", nullptr}, {"baroAltitudeCount", 5}, {"message", "late"},
           {"checkedAt", "2026-05-01T10:00:00Z"}});
  EXPECT_EQ(full.status, SourceStatus::slow);
  EXPECT_EQ(full.latencyMs, 420);
  EXPECT_EQ(full.payloadBytes, 12'000);
  EXPECT_EQ(full.aircraftCount, 7);
  EXPECT_EQ(full.geomAltitudeCount, std::nullopt);
  EXPECT_EQ(full.baroAltitudeCount, 5);
  EXPECT_EQ(full.message, "late");
  EXPECT_EQ(full.checkedAt, base::DateTime::utc(2026, 5, 1, 10));
  // Writing and reading back must keep every field, including the count that is unset.
  EXPECT_EQ(aircraftSourceHealthFromJson(aircraftSourceHealthToJson(full)), full);

  // Absent, unmatched or unreadable members take their defaults.
  const AircraftSourceHealth bare =
      aircraftSourceHealthFromJson(json{{"status", "Working"}, {"checkedAt", "yesterday"}, {"message", 3}});
  // Here the status has the wrong case, the time can't be read and the message is a number. None
  // of them fails the read, and the result equals a default value, whose time is the start of the
  // epoch.
  EXPECT_EQ(bare, AircraftSourceHealth{});
  EXPECT_EQ(bare.checkedAt.microsecondsSinceEpoch(), 0);
}

// Counts are treated more strictly than the status, message and time: one of the wrong type
// throws, even the text "12" that looks like a number. The loop tries each count alone and expects
// its key in the message, so that the bad member can be found.
TEST(AircraftSourceHealthFromJson, ACountOfAnotherTypeFailsTheWholeRead) {
  for (const char* key : {"latencyMs", "payloadBytes", "aircraftCount", "geomAltitudeCount", "baroAltitudeCount"}) {
    try {
      aircraftSourceHealthFromJson(json{{"status", "working"}, {key, "12"}});
      ADD_FAILURE() << key;
    } catch (const AircraftSourceHealthError& error) {
      EXPECT_NE(std::string(error.what()).find(key), std::string::npos) << error.what();
    }
  }
  // The outermost value must be an object; an array throws instead of giving the defaults.
  EXPECT_THROW(aircraftSourceHealthFromJson(json::array()), AircraftSourceHealthError);
}

TEST(AircraftSourceHealthSummary, JoinsThePresentPartsInOrder) {
  const AircraftSourceHealthTexts texts{
      .statusLabel = [](SourceStatus status) { return "<" + std::string(sourceStatusName(status)) + ">"; },
      .aircraftCount = [](std::int64_t count) { return std::to_string(count) + " aircraft"; },
      .altitudeQuality =
          [](std::int64_t geom, std::int64_t baro) {
            return "geom " + std::to_string(geom) + ", baro " + std::to_string(baro);
          },
  };
  // Parts that are absent leave no separator behind, so a bare status stands alone.
  EXPECT_EQ(aircraftSourceHealthSummary({.status = SourceStatus::blocked}, texts), "<blocked>");
  // Only one altitude count is set, yet the altitude part appears and shows the other as 0. It is
  // left out only when both are unset, as in the check above.
  EXPECT_EQ(aircraftSourceHealthSummary({.status = SourceStatus::working,
                                         .latencyMs = 310,
                                         .payloadBytes = 2'500,
                                         .aircraftCount = 12,
                                         .geomAltitudeCount = 9,
                                         .message = "ok"},
                                        texts),
            "<working> · 12 aircraft · 310 ms · 2.5 KB · geom 9, baro 0 · ok");
  EXPECT_EQ(aircraftSourceHealthSummary({.status = SourceStatus::failed, .baroAltitudeCount = 4}, texts),
            "<failed> · geom 0, baro 4");
}

// The cast ties each name to the position of its member, so reordering the enum or inserting a
// member before the last fails here.
TEST(SourceStatus, StoredNamesInOrder) {
  const char* names[] = {"unknown", "working", "slow", "challenge", "blocked", "failed", "invalid"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(sourceStatusName(static_cast<SourceStatus>(i)), names[i]);
}

}  // namespace
}  // namespace orvane::aerospace
