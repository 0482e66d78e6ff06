/*
 * Covers what identifies a planned capture, the settings it runs with and the metadata written
 * about it. A target is built from a prediction, and its name and time form the key, which also
 * backs equality and the sidecar key. The folder name is derived separately from the satellite
 * name and the body. The metadata combines target and settings in one JSON document whose member
 * order and number formats are fixed by the last test.
 */
#include "aerospace/station_transits/core/transit_capture_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "aerospace/station_transits/core/transit_capture_metadata.h"
#include "support/scoped_time_zone.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;
using base::Duration;

TEST(TransitCaptureTarget, KeyIsNameBarAndWholeMillisecondsAndTheBodyIsNoPartOfIt) {
  const auto utc = DateTime::fromMillisecondsSinceEpoch(1767225600123, true);
  const TransitCaptureTarget sun{utc, "ISS (TLE)", "sun"};
  EXPECT_EQ(transitCaptureKey(sun), "ISS (TLE)|1767225600123");
  // Equal despite local time, another body and 400 µs more, because the key holds whole
  // milliseconds of the same instant. One full millisecond or another source suffix makes a
  // different target.
  EXPECT_EQ(sun, (TransitCaptureTarget{utc.toLocal().add(Duration::microseconds(400)), "ISS (TLE)", "moon"}));
  EXPECT_NE(sun, (TransitCaptureTarget{utc, "ISS (OEM)", "sun"}));
  EXPECT_NE(sun, (TransitCaptureTarget{utc.add(Duration::milliseconds(1)), "ISS (TLE)", "sun"}));
  EXPECT_EQ(transitCaptureSidecarKey(sun), "satellite:ISS (TLE)|1767225600123");
}

TEST(TransitCaptureTarget, OfAPredictionTakesItsTimeNameAndTheTargetsMemberName) {
  StationTransitPrediction prediction;
  prediction.name = "CSS (OEM)";
  prediction.time = DateTime::utc(2026, 7, 1, 12, 0, 0, 250);
  // The strings are the enumeration's member names in lower case, the same spelling the folder
  // name and the metadata take as input.
  for (const auto& [target, member] : {std::pair{TransitTarget::sun, "sun"}, std::pair{TransitTarget::moon, "moon"},
                                       std::pair{TransitTarget::jupiter, "jupiter"}}) {
    prediction.target = target;
    const TransitCaptureTarget t = transitCaptureTargetOf(prediction);
    EXPECT_EQ(t.targetName, member);
    EXPECT_EQ(t.satelliteName, "CSS (OEM)");
    EXPECT_EQ(t.transitTime, prediction.time);
  }
}

// The name is cut at its first opening bracket, so "A (B) (C)" leaves "A", and outer spaces are
// trimmed. The body label is Sun for "sun"; "moon" and "jupiter" both read Moon.
TEST(TransitCaptureTarget, FolderNameCutsAtTheSuffixTrimsAndNamesTheBody) {
  const auto t = DateTime::utc(2026, 7, 1);
  const struct {
    const char* name;
    const char* target;
    const char* folder;
  } cases[] = {
      {"ISS (TLE)", "sun", "ISS (Sun)"},
      {"CSS (OEM)", "moon", "CSS (Moon)"},
      {"  Hubble  ", "sun", "Hubble (Sun)"},
      {"Tiangong", "jupiter", "Tiangong (Moon)"},
      {"A (B) (C)", "moon", "A (Moon)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(transitCaptureFolderName({t, c.name, c.target}), c.folder) << c.name;
  }
}

TEST(TransitCaptureSettings, EqualWhenEveryFieldIsAndNotANumberEqualsNothing) {
  const TransitCaptureSettings base{AirplaneCaptureMode::burst, 600, 40, false, Duration::seconds(30),
                                    Duration::seconds(5)};
  EXPECT_EQ(base, base);
  // Each edit works on a fresh copy of base, so each inequality below is caused by one field
  // alone.
  auto changed = [&](auto edit) {
    TransitCaptureSettings other = base;
    edit(other);
    return other;
  };
  EXPECT_NE(base, changed([](auto& s) { s.captureMode = AirplaneCaptureMode::movie; }));
  EXPECT_NE(base, changed([](auto& s) { s.focalMm = 601; }));
  EXPECT_NE(base, changed([](auto& s) { s.objectAngularSizeArcSec = 41; }));
  EXPECT_NE(base, changed([](auto& s) { s.trackingMount = true; }));
  // Durations count to the microsecond here, unlike the target key, which drops anything below a
  // millisecond.
  EXPECT_NE(base, changed([](auto& s) { s.warmupLead = Duration::microseconds(30'000'001); }));
  EXPECT_NE(base, changed([](auto& s) { s.captureDuration = Duration::seconds(6); }));
  const auto nan = changed([](auto& s) { s.focalMm = std::numeric_limits<double>::quiet_NaN(); });
  // NaN is unequal to itself, and the settings inherit that: a check for changed settings would
  // report a change each time.
  EXPECT_NE(nan, nan);
}

TEST(TransitCaptureMetadata, MembersInTheirOrderWithJsonTypesAndTheUtcInstant) {
  // 12:00:00.250 local time at UTC+2 is 10:00:00.250Z.
  const testing::ScopedTimeZone zone("Europe/Berlin");
  const auto local = DateTime::local(2026, 7, 1, 12, 0, 0, 250);
  const TransitCaptureSettings settings{AirplaneCaptureMode::movie, 1200.5, 43.25, true, Duration::seconds(30),
                                        Duration::seconds(5)};
  const auto doc = transitCaptureMetadata({local, "ISS (OEM)", "sun"}, settings);
  // Collects the keys in document order. A container that sorts its keys would put captureFolder
  // first and fail the comparison.
  std::vector<std::string> keys;
  for (const auto& [key, value] : doc.items()) keys.push_back(key);
  // The capture mode, the warm-up lead and the capture duration are part of the settings but are
  // not written to the document.
  EXPECT_EQ(keys, (std::vector<std::string>{"format", "transitObject", "satellite", "target", "predictedTransitUtc",
                                            "captureFolder", "focalMm", "objectAngularSizeArcSec", "trackingMount"}));
  EXPECT_EQ(doc["format"], "Orvane Zuzur satellite transit capture metadata v1");
  EXPECT_EQ(doc["transitObject"], "satellite");
  EXPECT_EQ(doc["satellite"], "ISS (OEM)");
  EXPECT_EQ(doc["target"], "sun");
  EXPECT_EQ(doc["predictedTransitUtc"], "2026-07-01T10:00:00.250Z");
  EXPECT_EQ(doc["captureFolder"], "ISS (Sun)");
  EXPECT_TRUE(doc["focalMm"].is_number_float());
  EXPECT_DOUBLE_EQ(doc["focalMm"].get<double>(), 1200.5);
  EXPECT_DOUBLE_EQ(doc["objectAngularSizeArcSec"].get<double>(), 43.25);
  EXPECT_TRUE(doc["trackingMount"].is_boolean());
  EXPECT_TRUE(doc["trackingMount"].get<bool>());
  // The fraction has three digits when the instant is whole milliseconds and six when microseconds
  // remain: 250'007 µs becomes .250007.
  const auto micro = transitCaptureMetadata(
      {DateTime::fromMicrosecondsSinceEpoch(DateTime::utc(2026, 7, 1).microsecondsSinceEpoch() + 250'007, true),
       "CSS", "moon"},
      settings);
  EXPECT_EQ(micro["predictedTransitUtc"], "2026-07-01T00:00:00.250007Z");
  EXPECT_EQ(micro["captureFolder"], "CSS (Moon)");
}

}  // namespace
}  // namespace orvane::aerospace
