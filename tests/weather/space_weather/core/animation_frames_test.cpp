/*
 * Checks how a JSON list of animation images becomes frames in time order, and how the frame
 * closest to an instant is picked. frameTimeOf() gives an entry its time, parseAnimationFrames()
 * drops entries without a usable address or time and completes the addresses, and
 * nearestFrameIndex() searches the resulting list. The time cases run under a fixed time zone,
 * because a tag without a zone is read as local time.
 */
#include "weather/space_weather/core/animation_frames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace orvane::weather {
namespace {

// Put before addresses that name no host of their own.
constexpr const char* kOrigin = "https://swpc.example";

// The text must be valid JSON: a syntax error would throw from the JSON library before
// parseAnimationFrames() is reached.
std::vector<AnimationFrame> parse(const char* json) { return parseAnimationFrames(nlohmann::json::parse(json), kOrigin); }

TEST(AnimationFramesTest, TimesComeFromTheTagElseFromTheStampInTheAddress) {
  ::setenv("TZ", "Asia/Tokyo", 1);
  ::tzset();
  // An empty time means that neither the tag nor the address gives one. A tag that cannot be read,
  // as in the second row, counts as absent and the address is tried.
  const struct {
    const char* url;
    std::optional<std::string> tag;
    std::optional<base::DateTime> time;
  } cases[] = {
      {"/x_20240115_1212.png", std::nullopt, base::DateTime::utc(2024, 1, 15, 12, 12)},
      {"/x_20240115t121530.png", std::string("not a time"), base::DateTime::utc(2024, 1, 15, 12, 15, 30)},
      {"/X_20240115T1215.PNG", std::nullopt, base::DateTime::utc(2024, 1, 15, 12, 15)},
      // The tag wins over the address; with a zone it is that instant.
      {"/x_20240115_1212.png", std::string(" 2024-01-16 03:00:00Z "), base::DateTime::utc(2024, 1, 16, 3)},
      // Without a zone the tag is local time (here Tokyo, nine hours ahead).
      {"/frame.png", std::string("2024-01-16 09:00:00"), base::DateTime::utc(2024, 1, 16, 0)},
      // With seconds first, then minutes, then the underscore form.
      {"/a_20240115_1200_b_20240116t0930.png", std::nullopt, base::DateTime::utc(2024, 1, 16, 9, 30)},
      {"/a_20240115t0930_b_20240116t093015.png", std::nullopt, base::DateTime::utc(2024, 1, 16, 9, 30, 15)},
      // Digits touching the stamp, other centuries and other separators never match.
      {"/x_120240115_1212.png", std::nullopt, std::nullopt},
      {"/x_20240115_12120.png", std::nullopt, std::nullopt},
      {"/x_19990115_1212.png", std::nullopt, std::nullopt},
      {"/x_20240115-1212.png", std::nullopt, std::nullopt},
      {"/x_2024011_1212.png", std::nullopt, std::nullopt},
      {"/latest.png", std::nullopt, std::nullopt},
      {"20240115_1212", std::nullopt, base::DateTime::utc(2024, 1, 15, 12, 12)},
  };
  for (const auto& c : cases) {
    const std::optional<base::DateTime> time = frameTimeOf(c.url, c.tag);
    // Both sides must agree on having a time before c.time is dereferenced below.
    ASSERT_EQ(time.has_value(), c.time.has_value()) << c.url;
    if (time) {
      EXPECT_EQ(time->microsecondsSinceEpoch(), c.time->microsecondsSinceEpoch()) << c.url;
      // The instant and the UTC flag are checked apart, since a local DateTime could stand for the
      // same instant.
      EXPECT_TRUE(time->isUtc()) << c.url;
    }
  }
  ::unsetenv("TZ");
  ::tzset();
}

TEST(AnimationFramesTest, AListIsReadOldestFirstWithAbsoluteAddresses) {
  const std::vector<AnimationFrame> frames = parse(R"([
    {"url": "/images/animations/x_20240115_1300.png", "time_tag": "2024-01-15T13:00:00Z"},
    {"url": "https://cdn.example/y_20240115_1212.png"},
    "not an object",
    {"time_tag": "2024-01-15T12:30:00Z"},
    {"url": 42, "time_tag": "2024-01-15T12:40:00Z"},
    {"url": "/images/latest.png"},
    {"url": "/images/x.png", "time_tag": "2024-01-15T12:20:00Z"},
    {"url": "images/y.png", "time_tag": "2024-01-15T13:20:00Z"}
  ])");
  // Of the eight entries four are dropped: the bare string, the one without an address, the one
  // with a number as address, and latest.png, which has no time in tag or name. The others are
  // sorted to 12:12, 12:20, 13:00 and 13:20.
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[3].url, "https://swpc.example/images/y.png") << "a path without its slash stays on the service host";
  EXPECT_EQ(frames[0], (AnimationFrame{base::DateTime::utc(2024, 1, 15, 12, 12), "https://cdn.example/y_20240115_1212.png"}));
  EXPECT_EQ(frames[1], (AnimationFrame{base::DateTime::utc(2024, 1, 15, 12, 20), "https://swpc.example/images/x.png"}));
  EXPECT_EQ(frames[2].url, "https://swpc.example/images/animations/x_20240115_1300.png");
}

TEST(AnimationFramesTest, NullIsAnEmptyListAndAnyOtherDocumentIsRefused) {
  EXPECT_TRUE(parse("null").empty());
  EXPECT_TRUE(parse("[]").empty());
  EXPECT_TRUE(parse(R"([{"url": "/latest.png"}])").empty()) << "every entry dropped is an empty list, not a failure";
  for (const char* document : {R"({"url": "/x_20240115_1212.png"})", "3", R"("frames")", "true"}) {
    EXPECT_THROW(parse(document), AnimationFrameListError) << document;
  }
}

// 00:10 is ten minutes from both "a" and "b", and the earlier index wins; 00:11 is eleven minutes
// from "a" but nine from "b", so it gives 1.
TEST(AnimationFramesTest, TheNearestFrameIsTheFirstOfEqualDistances) {
  const std::vector<AnimationFrame> frames{{base::DateTime::utc(2024, 1, 15, 0, 0), "a"},
                                           {base::DateTime::utc(2024, 1, 15, 0, 20), "b"},
                                           {base::DateTime::utc(2024, 1, 15, 0, 40), "c"}};
  const struct {
    base::DateTime instant;
    std::size_t index;
  } cases[] = {
      {base::DateTime::utc(2024, 1, 15, 0, 10), 0},
      {base::DateTime::utc(2024, 1, 15, 0, 11), 1},
      {base::DateTime::utc(2024, 1, 15, 0, 30), 1},
      {base::DateTime::utc(2024, 1, 16), 2},
      {base::DateTime::utc(2020, 1, 1), 0},
      {base::DateTime::utc(2024, 1, 15).add(base::Duration::days(-998)), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(nearestFrameIndex(frames, c.instant), c.index) << c.instant.toIso8601String();
  // An empty list also answers 0, so a caller must check for frames before using the index.
  EXPECT_EQ(nearestFrameIndex({}, base::DateTime::utc(2024, 1, 15)), 0u);
  // Every frame 999 days or more away: the first.
  EXPECT_EQ(nearestFrameIndex(frames, base::DateTime::utc(2024, 1, 15, 0, 40).add(base::Duration::days(999))), 0u);
  // One day nearer than the case above, the last frame is within reach again and is chosen by
  // distance.
  EXPECT_EQ(nearestFrameIndex(frames, base::DateTime::utc(2024, 1, 15, 0, 40).add(base::Duration::days(998))), 2u);
}

// A port belongs to the origin, while the path and a trailing slash do not; an address without a
// path comes back unchanged.
TEST(AnimationFramesTest, TheOriginIsSchemeAndHost) {
  EXPECT_EQ(urlOrigin("https://services.swpc.noaa.gov/products/x.json"), "https://services.swpc.noaa.gov");
  EXPECT_EQ(urlOrigin("http://127.0.0.1:8080/abc/"), "http://127.0.0.1:8080");
  EXPECT_EQ(urlOrigin("http://127.0.0.1:8080"), "http://127.0.0.1:8080");
}

}  // namespace
}  // namespace orvane::weather
