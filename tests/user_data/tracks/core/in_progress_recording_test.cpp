#include "user_data/tracks/core/in_progress_recording.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(InProgressRecordingTest, WritesTheKeysInOrderWithMillisecondsAndMicroseconds) {
  KmlPoint sample;
  sample.latitude = 47;
  sample.longitude = 8;
  EXPECT_EQ(encodeInProgressRecording("walk", base::DateTime::utc(2024, 5, 3, 7, 5, 12, 345), {sample}),
            R"({"activity":"walk","started":"2024-05-03T07:05:12.345Z","samples":[)"
            R"({"lat":47.0,"lon":8.0,"altMode":"clampToGround"}]})");
  EXPECT_EQ(encodeInProgressRecording("fly", base::DateTime::utc(2024, 5, 3, 7, 5, 12, 0, 7), {}),
            R"({"activity":"fly","started":"2024-05-03T07:05:12.000007Z","samples":[]})");
}

TEST(InProgressRecordingTest, ReadsWhatItCanOfAStoredRecord) {
  struct Case {
    const char* name;
    const char* text;
    bool object;
    std::optional<std::string> activity;
    bool hasStart;
    std::size_t entries;
    std::size_t samples;
  };
  const Case cases[] = {
      {"whole", R"({"activity":"hike","started":"2024-05-03T07:05:12.345Z","samples":[{"lat":1,"lon":2},{"lat":3,"lon":4}]})",
       true, "hike", true, 2, 2},
      {"entries without a position", R"({"started":"2024-05-03T07:05:12Z","samples":[{"lat":1},3,null,{"lat":1,"lon":2}]})",
       true, std::nullopt, true, 4, 1},
      {"start that is no date", R"({"activity":7,"started":"soon","samples":{}})", true, std::nullopt, false, 0, 0},
      {"start that is a number", R"({"started":1714719912345})", true, std::nullopt, false, 0, 0},
      {"empty object", "{}", true, std::nullopt, false, 0, 0},
      {"a list", "[1,2]", false, std::nullopt, false, 0, 0},
      {"cut off", R"({"activity":"walk","samp)", false, std::nullopt, false, 0, 0},
      {"nested too deep", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                          "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
                          "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
       false, std::nullopt, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto record = decodeInProgressRecording(c.text);
    ASSERT_EQ(record.has_value(), c.object);
    if (!record) continue;
    EXPECT_EQ(record->activityName, c.activity);
    EXPECT_EQ(record->startedAt.has_value(), c.hasStart);
    EXPECT_EQ(record->entryCount, c.entries);
    EXPECT_EQ(record->samples.size(), c.samples);
  }
}

}  // namespace
}  // namespace orvane::user_data
