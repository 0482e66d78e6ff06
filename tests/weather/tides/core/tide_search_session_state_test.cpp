/*
 * Checks how a tide search session is turned into JSON and read back, and the name tables of the
 * sky events. applyTideSearchSessionJson changes an existing state in place, so a field it does
 * not take keeps the value it had. Bad input has two outcomes that are tested apart: some values
 * fall back quietly, others throw TideSearchSessionFormatError partway through. The tests share
 * nothing; each case starts from a fresh TideSearchSessionState.
 */
#include "weather/tides/core/tide_search_session_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace orvane::weather {
namespace {

using base::DateTime;
using nlohmann::json;

// Compares the dumped text, since comparing parsed objects would not show the key order; this
// order is not alphabetical, so a plain sorted nlohmann::json object would fail. A hit is stored
// as a row of five: 06:00 UTC on 1 March 2025 is 1740808800000 ms, then the height, the two unset
// altitudes as null, and rising as 2. Changing the number of a kind would misread sessions already
// stored.
TEST(TideSearchSessionState, StoredKeysInTheirOrder) {
  TideSearchSessionState state;
  state.hits.push_back({.time = DateTime::utc(2025, 3, 1, 6), .height = 1.2, .kind = TideHitKind::rising});
  const std::string text = tideSearchSessionToJson(state).dump();
  EXPECT_EQ(text,
            R"({"source":"noaa","mode":"custom","targetH":0.5,"dir":"any","event":"golden","threshold":null,)"
            R"("noaaDays":90,"lat":0.0,"lng":0.0,"dataLat":0.0,"dataLng":0.0,"stationId":null,)"
            R"("stationProvider":null,"stationName":null,"searched":false,"selectedIndex":null,)"
            R"("hits":[[1740808800000,1.2,null,null,2]]})");
}

// The values differ from the defaults printed in the test above, so a compared field that was not
// read back shows up.
TEST(TideSearchSessionState, WrittenAndReadBackItIsTheSame) {
  TideSearchSessionState state;
  state.source = TideSource::global;
  state.mode = TideTargetMode::high;
  state.targetHeight = 1.75;
  state.dir = TideDir::falling;
  state.event = SkyEvent::moonUp;
  state.noaaDays = 365;
  state.threshold = 2.5;
  state.lat = -36.85;
  state.lng = 174.77;
  state.dataLat = -36.84;
  state.dataLng = 174.76;
  state.stationId = "Auckland";
  state.stationProvider = TideProvider::linz;
  state.stationName = "Auckland";
  state.hits = {{.time = DateTime::utc(2025, 3, 1, 6), .height = 2.6, .sunAltitude = 3.5, .kind = TideHitKind::high},
                {.time = DateTime::utc(2025, 3, 2, 7, 1), .height = 2.7, .moonAltitude = -4, .kind = TideHitKind::high}};
  state.searched = true;
  // Must stay below the number of hits: with two hits 1 is the last valid index, and a larger one
  // is dropped on reading.
  state.selectedIndex = 1;

  TideSearchSessionState back;
  // Goes through text rather than handing the object over, because dump is where nlohmann turns a
  // NaN number into null.
  applyTideSearchSessionJson(back, json::parse(tideSearchSessionToJson(state).dump()));
  EXPECT_EQ(back.source, state.source);
  EXPECT_EQ(back.mode, state.mode);
  EXPECT_EQ(back.targetHeight, state.targetHeight);
  EXPECT_EQ(back.dir, state.dir);
  EXPECT_EQ(back.event, state.event);
  EXPECT_EQ(back.noaaDays, 365);
  EXPECT_EQ(back.threshold, 2.5);
  EXPECT_EQ(back.lat, state.lat);
  EXPECT_EQ(back.dataLng, state.dataLng);
  EXPECT_EQ(back.stationId, state.stationId);
  EXPECT_EQ(back.stationProvider, TideProvider::linz);
  EXPECT_EQ(back.stationName, state.stationName);
  ASSERT_EQ(back.hits.size(), 2u);
  EXPECT_EQ(back.hits[1].time, state.hits[1].time);
  EXPECT_EQ(back.hits[0].sunAltitude, 3.5);
  EXPECT_TRUE(std::isnan(back.hits[0].moonAltitude));  // NaN survives as null
  EXPECT_TRUE(std::isnan(back.hits[1].sunAltitude));
  EXPECT_EQ(back.hits[1].moonAltitude, -4);
  EXPECT_TRUE(back.searched);
  EXPECT_EQ(back.selectedIndex, 1);
}

// Values that are tolerated: the apply finishes without an error, and the field keeps its default
// or is corrected. Text is ignored for targetH, while the next test shows that the same mistake in
// lat throws.
TEST(TideSearchSessionState, FallbacksOfTheStoredValues) {
  struct Case {
    const char* what;
    const char* stored;
    std::function<void(const TideSearchSessionState&)> check;
  };
  // With five hits, index 5 is dropped and index 4 kept. A hit row of four elements or one that is
  // not an array is skipped without losing its neighbours. The kind is clamped at both ends, so 9
  // becomes unknown and -3 becomes high.
  const Case cases[] = {
      {"searched without hits", R"({"searched": true, "hits": []})",
       [](const auto& s) { EXPECT_FALSE(s.searched); }},
      {"selection past the end", R"({"selectedIndex": 5, "hits": [[0,1,null,null,0],[0,1,null,null,0],
          [0,1,null,null,0],[0,1,null,null,0],[0,1,null,null,0]]})",
       [](const auto& s) { EXPECT_FALSE(s.selectedIndex); }},
      {"last selection kept", R"({"selectedIndex": 4, "hits": [[0,1,null,null,0],[0,1,null,null,0],
          [0,1,null,null,0],[0,1,null,null,0],[0,1,null,null,0]]})",
       [](const auto& s) { EXPECT_EQ(s.selectedIndex, 4); }},
      {"60 days keep the window", R"({"noaaDays": 60})", [](const auto& s) { EXPECT_EQ(s.noaaDays, 90); }},
      {"365 days taken", R"({"noaaDays": 365})", [](const auto& s) { EXPECT_EQ(s.noaaDays, 365); }},
      {"unknown names keep their fields", R"({"source": "moon", "mode": null, "event": "eclipse"})",
       [](const auto& s) {
         EXPECT_EQ(s.source, TideSource::noaa);
         EXPECT_EQ(s.mode, TideTargetMode::custom);
         EXPECT_EQ(s.event, SkyEvent::golden);
       }},
      {"text target height ignored", R"({"targetH": "1.5"})", [](const auto& s) { EXPECT_EQ(s.targetHeight, 0.5); }},
      {"unknown provider", R"({"stationProvider": "bom"})", [](const auto& s) { EXPECT_FALSE(s.stationProvider); }},
      {"a hit of null, clamped kind, short hits skipped",
       R"({"hits": [[1740808800000, 1.2, null, 14.5, 9], [1, 2, 3, 4], "x"]})",
       [](const auto& s) {
         // A failed ASSERT leaves just this lambda, which protects the hits[0] reads below; the
         // loop still runs the remaining cases.
         ASSERT_EQ(s.hits.size(), 1u);
         EXPECT_EQ(s.hits[0].time, DateTime::utc(2025, 3, 1, 6));
         EXPECT_EQ(s.hits[0].height, 1.2);
         EXPECT_TRUE(std::isnan(s.hits[0].sunAltitude));
         EXPECT_EQ(s.hits[0].moonAltitude, 14.5);
         EXPECT_EQ(s.hits[0].kind, TideHitKind::unknown);
       }},
      {"negative kind clamps to high", R"({"hits": [[0, 1, null, null, -3]]})",
       [](const auto& s) { EXPECT_EQ(s.hits[0].kind, TideHitKind::high); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TideSearchSessionState state;
    applyTideSearchSessionJson(state, json::parse(c.stored));
    c.check(state);
  }
}

// The apply has no rollback: mode is taken before the faulty field is reached, so it stays low
// after the throw. A caller that needs all or nothing has to apply to a copy. The message must
// contain the path of the bad value, down to the element, as in hits[0][0].
TEST(TideSearchSessionState, WrongTypesEndTheApplyKeepingWhatCameBefore) {
  struct Case {
    const char* what;
    const char* stored;
    const char* key;
  };
  const Case cases[] = {
      {"text latitude", R"({"mode": "low", "lat": "46.5"})", "lat"},
      {"numeric event", R"({"mode": "low", "event": 1})", "event"},
      {"text threshold", R"({"mode": "low", "threshold": "1"})", "threshold"},
      {"hit time as text", R"({"mode": "low", "hits": [["1740808800000", 1.2, null, null, 0]]})", "hits[0][0]"},
      {"hit time out of range", R"({"mode": "low", "hits": [[8640000000000001, 1.2, null, null, 0]]})", "hits[0][0]"},
      {"hits an object", R"({"mode": "low", "hits": {}})", "hits"},
  };
  for (const Case& c : cases) {
    TideSearchSessionState state;
    try {
      applyTideSearchSessionJson(state, json::parse(c.stored));
      ADD_FAILURE() << c.what << ": no error";
    } catch (const TideSearchSessionFormatError& error) {
      EXPECT_NE(std::string(error.what()).find(c.key), std::string::npos) << c.what << ": " << error.what();
    }
    EXPECT_EQ(state.mode, TideTargetMode::low) << c.what;
  }
}

// Both arrays run parallel to kSkyEvents, whose size bounds the loop, so a new event needs an
// entry at the same position in each.
TEST(TideSearchTypes, SkyEventNamesAndMessageKeys) {
  const char* names[] = {"any", "golden", "blue", "day", "night", "sunrise", "sunset",
                         "moonrise", "moonset", "moonUp", "moonDown"};
  const char* keys[] = {"tsearch_event_any", "tsearch_event_golden", "tsearch_event_blue", "text_daytime",
                        "tsearch_event_night", "text_sunrise", "text_sunset", "text_moonrise",
                        "text_moonset", "tsearch_event_moon_up", "text_moon_down"};
  for (std::size_t i = 0; i < kSkyEvents.size(); ++i) {
    EXPECT_EQ(skyEventName(kSkyEvents[i]), names[i]);
    EXPECT_EQ(skyEventByName(names[i]), kSkyEvents[i]);
    EXPECT_EQ(skyEventMessageKey(kSkyEvents[i]), keys[i]);
  }
  // The index counts from 0 and the label from 1, so index 2 of 12 reads 3 / 12; without a
  // selection just the total is shown.
  EXPECT_EQ(resultPositionLabel(2, 12), "3 / 12");
  EXPECT_EQ(resultPositionLabel(std::nullopt, 12), "12");
}

}  // namespace
}  // namespace orvane::weather
