/*
 * Checks the steps that turn a time window into sun images: the UTC day folders to read, the
 * frames found in each folder's index text, and the sorted, thinned list a window keeps. The
 * listing readers only match file names and prepend the folder; removing duplicates and ordering
 * are left to windowFrames. The remaining tests cover picking the frame nearest to a moment,
 * building Helioviewer requests at evenly spaced times, and choosing the GOES X-ray product long
 * enough for a window. All inputs are literal texts and fixed dates, so nothing here touches the
 * network or the clock.
 */
#include "weather/sun_imagery/core/sun_frame_listing.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

TEST(SunDayFolders, AreNamedAfterTheUtcDate) {
  EXPECT_EQ(sdoDayFolderPath(DateTime::utc(2024, 3, 3)), "/assets/img/browse/2024/03/03/");
  EXPECT_EQ(sdoDayFolderPath(DateTime::utc(2024, 12, 31, 23, 59)), "/assets/img/browse/2024/12/31/");
  EXPECT_EQ(gongDayFolderPath(DateTime::utc(2024, 3, 3, 12)), "/HA/hav/202403/20240303/");
}

// Both end dates count, even when the end is exactly midnight: a window up to 1 March 00:00 still
// lists 1 March. A start after the end gives no days.
TEST(SunDayFolders, AWindowCoversEveryUtcDateItTouches) {
  const struct {
    DateTime start;
    DateTime end;
    std::vector<DateTime> days;
  } cases[] = {
      // 8 hours from 22:00 reach into the next date.
      {DateTime::utc(2024, 3, 3, 22), DateTime::utc(2024, 3, 4, 6), {DateTime::utc(2024, 3, 3), DateTime::utc(2024, 3, 4)}},
      {DateTime::utc(2024, 3, 3, 1), DateTime::utc(2024, 3, 3, 9), {DateTime::utc(2024, 3, 3)}},
      {DateTime::utc(2024, 2, 28, 12), DateTime::utc(2024, 3, 1), {DateTime::utc(2024, 2, 28), DateTime::utc(2024, 2, 29), DateTime::utc(2024, 3, 1)}},
      {DateTime::utc(2024, 3, 4), DateTime::utc(2024, 3, 3), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(utcDaysBetween(c.start, c.end), c.days) << c.start.toIso8601String();
  // A 7-day window reads eight folders.
  EXPECT_EQ(utcDaysBetween(DateTime::utc(2024, 3, 3, 10), DateTime::utc(2024, 3, 10, 10)).size(), 8u);
}

TEST(SdoListing, FindsTheChannelsFramesOnly) {
  // Two file names qualify for HMIIC, the 512-pixel ones with a six-digit time. The others fail on
  // the channel, on the size 1024 or on the four-digit time.
  const std::string listing = R"(<html><body><pre>
<a href="20240303_000000_512_0171.jpg">20240303_000000_512_0171.jpg</a>
<a href="20240303_001512_512_HMIIC.jpg">20240303_001512_512_HMIIC.jpg</a>
<a href="20240303_001512_1024_HMIIC.jpg">20240303_001512_1024_HMIIC.jpg</a>
<a href="20240303_0015_512_HMIIC.jpg">short stamp</a>
<a href="20240303_123456_512_HMIIC.jpg">20240303_123456_512_HMIIC.jpg</a>
</pre></body></html>)";
  const std::string folder = "https://sdo.example/assets/img/browse/2024/03/03/";
  const auto frames = listedSdoFrames(listing, "HMIIC", folder);
  // Two names, each found in the href and again in the link text, make four. The repeats stay in,
  // which is why the second distinct time is at index 2.
  ASSERT_EQ(frames.size(), 4u) << "each file name appears twice in the index";
  EXPECT_EQ(frames[0], (SunFrame{DateTime::utc(2024, 3, 3, 0, 15, 12), folder + "20240303_001512_512_HMIIC.jpg"}));
  EXPECT_EQ(frames[2].time, DateTime::utc(2024, 3, 3, 12, 34, 56));
  EXPECT_EQ(listedSdoFrames(listing, "0171", folder).size(), 2u);
}

// These codes hold characters that are special in a regular expression. Unescaped, the dot of
// "A.B" would also match "AxB", and the parentheses of "(1)" would form a group and match a bare
// 1.
TEST(SdoListing, TheCodeIsMatchedLiterally) {
  const std::string listing = "20240303_000000_512_A.B.jpg 20240303_000100_512_AxB.jpg 20240303_000200_512_(1).jpg";
  EXPECT_EQ(listedSdoFrames(listing, "A.B", "/").size(), 1u);
  ASSERT_EQ(listedSdoFrames(listing, "(1)", "/").size(), 1u);
  EXPECT_EQ(listedSdoFrames(listing, "(1)", "/")[0].url, "/20240303_000200_512_(1).jpg");
}

// Of the five names, B and L remain. A and Z are left out by their station letter, and the last
// name has a stamp of 13 digits where 14 are needed.
TEST(GongListing, LeavesStationsAAndZOut) {
  const std::string listing =
      "20240303101500Bh.jpg 20240303101600Ah.jpg 20240303101700Zh.jpg 20240303101800Lh.jpg 2024030310190Ch.jpg";
  const std::string folder = "https://gong.example/HA/hav/202403/20240303/";
  const auto frames = listedGongFrames(listing, folder);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], (SunFrame{DateTime::utc(2024, 3, 3, 10, 15), folder + "20240303101500Bh.jpg"}));
  EXPECT_EQ(frames[1].time, DateTime::utc(2024, 3, 3, 10, 18));
  EXPECT_TRUE(listedGongFrames("20240303101700Zh.jpg 20240303101800Zh.jpg", folder).empty());
}

// One frame a minute, with its index in the url, so that a test can read from the url which
// positions survived the thinning.
std::vector<SunFrame> minuteFrames(int count, const DateTime& first) {
  std::vector<SunFrame> frames;
  for (int i = 0; i < count; ++i) frames.push_back({first + Duration::minutes(i), "f" + std::to_string(i)});
  return frames;
}

TEST(WindowFrames, SortsKeepsOnePerTimeAndDropsThoseOutside) {
  const DateTime start = DateTime::utc(2024, 3, 3, 10);
  const DateTime end = DateTime::utc(2024, 3, 3, 12);
  // Out of order on purpose, with one time listed twice and one frame a second beyond each end.
  // Six go in and three remain, since frames exactly on the start or the end belong to the window.
  const std::vector<SunFrame> frames = {
      {DateTime::utc(2024, 3, 3, 11), "b"},         {start, "at start"},
      {DateTime::utc(2024, 3, 3, 11), "b later"},   {end, "at end"},
      {start - Duration::seconds(1), "before"},     {end + Duration::seconds(1), "after"},
  };
  const auto kept = windowFrames(frames, start, end);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].url, "at start");
  EXPECT_EQ(kept[1].url, "b later") << "the later listing of a time wins";
  EXPECT_EQ(kept[2].url, "at end");
}

// Sixty frames pass unchanged; above that, 60 positions are spread over the list so that the first
// and the last frame both stay. With 61 frames just f30 is skipped; with 500 the last position is
// round(59 * 499 / 59) = 499.
TEST(WindowFrames, AreThinnedAboveSixty) {
  const DateTime first = DateTime::utc(2024, 3, 3);
  const DateTime end = first + Duration::days(1);
  const auto sixty = windowFrames(minuteFrames(60, first), first, end);
  EXPECT_EQ(sixty, minuteFrames(60, first));

  const auto thinned = windowFrames(minuteFrames(61, first), first, end);
  ASSERT_EQ(thinned.size(), 60u);
  EXPECT_EQ(thinned.front().url, "f0");
  EXPECT_EQ(thinned.back().url, "f60");
  // Position round(j * 60 / 59): j = 29 gives 29.49 -> 29, j = 30 gives 30.51 -> 31.
  EXPECT_EQ(thinned[29].url, "f29");
  EXPECT_EQ(thinned[30].url, "f31");

  const auto many = windowFrames(minuteFrames(500, first), first, end);
  ASSERT_EQ(many.size(), 60u);
  EXPECT_EQ(many.back().url, "f499");
}

TEST(NearestSunFrame, TakesTheClosestAndTheFirstOfATie) {
  const DateTime noon = DateTime::utc(2024, 3, 3, 12);
  // Not in time order, so that a tie shows whether list order or time decides: at noon "after" and
  // "before" are both 5 minutes away, and "after" wins because it is listed first.
  const std::vector<SunFrame> frames = {
      {noon - Duration::minutes(10), "early"},
      {noon + Duration::minutes(5), "after"},
      {noon - Duration::minutes(5), "before"},
  };
  const struct {
    DateTime moment;
    std::optional<std::string> url;
  } cases[] = {
      {noon, "after"},  // a tie: the first listed
      {noon + Duration::milliseconds(1), "after"},
      {noon - Duration::milliseconds(1), "before"},
      {noon - Duration::minutes(7) - Duration::seconds(30), "early"},  // the tie of early and before: early first
      {noon - Duration::minutes(7) - Duration::seconds(29), "before"},
      {noon - Duration::hours(9), "early"},
  };
  // One second moves the choice: 7 min 30 s before noon is 2 min 30 s from both "early" and
  // "before", while at 7 min 29 s "before" is 2 min 29 s away and "early" 2 min 31 s.
  for (const auto& c : cases) {
    const auto nearest = nearestSunFrame(frames, c.moment);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->url, c.url) << c.moment.toIso8601String();
  }
  // Without frames there is no nearest one, so the result is an empty optional.
  EXPECT_FALSE(nearestSunFrame({}, noon));
}

// The 789 milliseconds are dropped from the date, not rounded up. The scale keeps a decimal even
// when whole, 24 becoming "24.0", and the brackets around the layer are percent-encoded while its
// commas are not.
TEST(HelioviewerScreenshot, PathAndQuery) {
  EXPECT_EQ(helioviewerScreenshotPath(4, 24, DateTime::utc(2024, 3, 3, 12, 34, 56, 789)),
            "/v2/takeScreenshot/?date=2024-03-03T12:34:56Z&imageScale=24.0&layers=%5B4,1,100%5D"
            "&x0=0&y0=0&width=512&height=512&display=true&watermark=false");
  EXPECT_EQ(helioviewerScreenshotPath(5, 112, DateTime::utc(2024, 1, 2, 3, 4, 5)),
            "/v2/takeScreenshot/?date=2024-01-02T03:04:05Z&imageScale=112.0&layers=%5B5,1,100%5D"
            "&x0=0&y0=0&width=512&height=512&display=true&watermark=false");
  EXPECT_NE(helioviewerScreenshotPath(4, 2.5, DateTime::utc(2024, 1, 2)).find("imageScale=2.5&"), std::string::npos);
}

// 36 times leave 35 gaps, and both ends of the window are included: 168 hours / 35 = 4.8 hours, or
// 4 h 48 min. The oldest time comes first and now comes last.
TEST(HelioviewerScreenshot, FrameTimesSpanTheWindowEvenly) {
  const DateTime now = DateTime::utc(2024, 3, 10, 12);
  const auto times = helioviewerFrameTimes(now, Duration::days(7));
  ASSERT_EQ(times.size(), 36u);
  EXPECT_EQ(times.back(), now);
  EXPECT_EQ(times.front(), now - Duration::days(7));
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_EQ(times[i].difference(times[i - 1]), Duration::hours(4) + Duration::minutes(48));
  }
  // round(W (35 - i) / 35) with W = 1 s: 35 ms steps are not whole, so each is rounded on its own.
  const auto second = helioviewerFrameTimes(now, Duration::seconds(1));
  EXPECT_EQ(now.difference(second[34]), Duration::milliseconds(29));  // 28.57 -> 29
  EXPECT_EQ(now.difference(second[0]), Duration::seconds(1));
}

// The window is cut to whole hours for the one-day limit and to whole days for the next. So 24 h
// 59 min counts as 24 hours and stays with the 1-day file, 25 hours moves to the 3-day file, and 2
// days 23 hours counts as 2 days and stays there. Exactly 3 days already takes the 7-day file.
TEST(GoesXrayWindowProduct, ByWholeHoursAndDays) {
  const struct {
    Duration window;
    const char* path;
  } cases[] = {
      {Duration::hours(8), "/json/goes/primary/xrays-1-day.json"},
      {Duration::days(1), "/json/goes/primary/xrays-1-day.json"},
      {Duration::hours(24) + Duration::minutes(59), "/json/goes/primary/xrays-1-day.json"},
      {Duration::hours(25), "/json/goes/primary/xrays-3-day.json"},
      {Duration::days(2), "/json/goes/primary/xrays-3-day.json"},
      {Duration::days(2) + Duration::hours(23), "/json/goes/primary/xrays-3-day.json"},
      {Duration::days(3), "/json/goes/primary/xrays-7-day.json"},
      {Duration::days(4), "/json/goes/primary/xrays-7-day.json"},
      {Duration::days(7), "/json/goes/primary/xrays-7-day.json"},
  };
  for (const auto& c : cases) EXPECT_EQ(goesXrayWindowProduct(c.window), c.path) << c.window.inMinutes();
}

}  // namespace
}  // namespace orvane::weather
