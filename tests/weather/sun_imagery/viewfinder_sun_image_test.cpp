// The viewfinder's Sun image: answered from memory at once, loaded once per
// 15-minute slot in the background from the GONG H-alpha archive served
// locally, failures left as "no image" with the reason logged.
#include "weather/sun_imagery/viewfinder_sun_image.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "common/state/background_work_centre.h"
#include "sun_data_test_server.h"
#include "sun_image_folder_fixture.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "weather/sun_imagery/core/sun_frame_listing.h"
#include "weather/sun_imagery/sun_imagery_channel.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using orvane::testing::runLoopUntil;
using Response = orvane::testing::LocalHttpServer::Response;

// Fourteen digits, read from the fields as they stand: 2024-03-03 10:20:00 UTC gives
// "20240303102000". Callers pass UTC times, so that name and day folder agree.
std::string gongStamp(const DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", static_cast<int>(t.year()), t.month(), t.day(),
                t.hour(), t.minute(), t.second());
  return text;
}

// One link per name, as in a server's directory page. An empty list still gives a well-formed
// page, which stands for an empty folder in the failure cases.
std::string folderIndex(const std::vector<std::string>& names) {
  std::string html = "<html><body><pre>\n";
  for (const auto& name : names) html += "<a href=\"" + name + "\">" + name + "</a>\n";
  return html + "</pre></body></html>\n";
}

// A single colour lets a test sample whichever pixel it likes. The format has an alpha channel,
// which the tint test relies on.
QImage solid(QColor colour) {
  QImage image(8, 8, QImage::Format_RGBA8888);
  image.fill(colour);
  return image;
}

// Has a label and Helioviewer values but leaves sdoCode unset, so no slot key can be formed for
// it.
SunImageryChannel lasco() {
  SunImageryChannel channel;
  channel.label = "LASCO C2";
  channel.helioviewerSourceId = 4;
  channel.helioviewerScale = 24;
  return channel;
}

// Runs the image store against the local server. serveFrames() publishes a day's listing with its
// pictures, track() notes the slot keys to watch, and askAndWait() asks once and then runs the
// event loop until none of the noted keys is loading. A slot that was not tracked is not waited
// for, so track() has to come before the wait.
class ViewfinderSunImageTest : public testing::SunImageFolderTest {
 protected:
  std::string folder(const DateTime& day) const { return "/gong" + gongDayFolderPath(day); }

  // A day folder listing frames at `times`, each a solid picture of its colour.
  void serveFrames(const DateTime& day, const std::vector<std::pair<DateTime, QColor>>& frames) {
    std::vector<std::string> names;
    for (const auto& [time, colour] : frames) {
      const std::string name = gongStamp(time) + "Lh.jpg";
      names.push_back(name);
      // The body is PNG in spite of the .jpg name. PNG is lossless, so the tests can compare exact
      // colours after decoding, which JPEG would not allow.
      sun_.route(folder(day) + name, Response{.headers = {{"Content-Type", "image/png"}},
                                              .body = testing::pngOf(solid(colour)).toStdString()});
    }
    sun_.route(folder(day), Response{.body = folderIndex(names)});
  }
  std::string frameName(const DateTime& time) const { return gongStamp(time) + "Lh.jpg"; }

  // Asks until the slot's load has ended; the answer of the first ask.
  std::optional<QImage> askAndWait(const SunImageryChannel& channel, const DateTime& time) {
    // Taken before the loop runs: empty for a slot not loaded yet, even if the wait below then
    // brings its image in. Callers ask again to see the result.
    std::optional<QImage> first = images_.image(channel, time, std::nullopt);
    EXPECT_TRUE(runLoopUntil([&] { return !loadingAny(); }));
    return first;
  }
  // Looks at all keys noted so far, so two channels asked together are both waited for. With
  // nothing noted it is false at once and a wait ends immediately.
  bool loadingAny() const {
    for (const std::string& key : asked_) {
      if (images_.isLoading(key)) return true;
    }
    return false;
  }
  // Dereferences sdoCode, so the channel must have one. The key is made from the time as given,
  // which is wrong for a future time, because the store moves that to the slot of now.
  void track(const SunImageryChannel& channel, const DateTime& time) {
    asked_.push_back(viewfinderSunSlotKey(*channel.sdoCode, time));
  }

  testing::SunDataTestServer sun_;
  ViewfinderSunImages images_;
  std::vector<std::string> asked_;
};

// A key is the code, "@" and the slot's start in milliseconds since the epoch. A slot is 900000 ms
// long, so 10:15:00 and 10:29:59.999 share 1709460900000 and 10:30 begins the next one. Times
// before 1970 round down too: 23:59 on the last day of 1969 is -60000 and falls into the slot at
// -900000, where cutting towards zero would give 0.
TEST(ViewfinderSunSlotKey, TimesFallIntoTheirFifteenMinuteSlot) {
  struct Case {
    DateTime time;
    std::string key;
  } cases[] = {
      {DateTime::utc(2024, 3, 3, 10, 15), "GONGHA@1709460900000"},
      {DateTime::utc(2024, 3, 3, 10, 29, 59, 999), "GONGHA@1709460900000"},
      {DateTime::utc(2024, 3, 3, 10, 30), "GONGHA@1709461800000"},
      {DateTime::utc(2024, 3, 3, 10, 14, 59, 999), "GONGHA@1709460000000"},
      {DateTime::utc(1969, 12, 31, 23, 59), "GONGHA@-900000"},
  };
  for (const Case& c : cases) EXPECT_EQ(viewfinderSunSlotKey("GONGHA", c.time), c.key) << c.time.toIso8601String();
}

TEST(ViewfinderSunTint, TheViewfinderCurvesTintGrey) {
  const QImage tinted = tintViewfinderSunImage(solid(QColor(128, 128, 128, 200)));
  // red (88, 222), green (98, 122), blue (200, 54) at input 128.
  EXPECT_EQ(tinted.pixelColor(1, 1), QColor(230, 147, 35, 200));
  // 0 and 255 are the fixed ends of the curves, so a pure colour comes out as it went in.
  EXPECT_EQ(tintViewfinderSunImage(solid(QColor(0, 255, 0))).pixelColor(0, 0), QColor(0, 255, 0));
}

TEST_F(ViewfinderSunImageTest, OneLoadPerSlotThenTheImageAtOnce) {
  const DateTime day = DateTime::utc(2024, 3, 3);
  const DateTime early = DateTime::utc(2024, 3, 3, 10, 0);
  const DateTime late = DateTime::utc(2024, 3, 3, 10, 20);
  serveFrames(day, {{early, Qt::red}, {late, Qt::blue}});
  const SunImageryChannel& channel = gongHalphaChannel();
  // The revision is reached through a free function and not through images_, so the test compares
  // with its value at the start instead of a fixed number.
  const int revision = viewfinderSunImageRevision().value();

  // 10:16 and 10:26 share the slot 10:15–10:30: one load.
  const DateTime first = DateTime::utc(2024, 3, 3, 10, 16);
  track(channel, first);
  // Both asks come before the event loop runs. The second finds the slot already loading and must
  // not start another load, hence the single listing request below.
  EXPECT_FALSE(images_.image(channel, first, std::nullopt));
  EXPECT_FALSE(images_.image(channel, DateTime::utc(2024, 3, 3, 10, 26), std::nullopt));
  ASSERT_TRUE(runLoopUntil([&] { return !loadingAny(); }));
  EXPECT_EQ(sun_.requestCount(folder(day)), 1u);
  EXPECT_EQ(viewfinderSunImageRevision().value(), revision + 1);

  // The frame nearest 10:16 is the 10:20 one.
  const std::optional<QImage> image = images_.image(channel, DateTime::utc(2024, 3, 3, 10, 26), std::nullopt);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelColor(2, 2), QColor(Qt::blue));
  EXPECT_EQ(sun_.requestCount(folder(day) + frameName(late)), 1u);

  // The next slot loads again, finds the same frame and keeps its image.
  const DateTime next = DateTime::utc(2024, 3, 3, 10, 31);
  track(channel, next);
  // A new slot answers empty at first even though its frame is already in memory, because which
  // frame belongs to it is known only after its load.
  EXPECT_FALSE(askAndWait(channel, next));
  EXPECT_EQ(images_.image(channel, next, std::nullopt)->pixelColor(0, 0), QColor(Qt::blue));
  // Images are counted by frame and not by slot: two slots now lead to the one 10:20 image.
  EXPECT_EQ(images_.imageCount(), 1u);
  EXPECT_EQ(sun_.requestCount(folder(day) + frameName(late)), 1u);

  // An earlier slot finds the older frame.
  const DateTime before = DateTime::utc(2024, 3, 3, 9, 50);
  track(channel, before);
  // 9:50 is ten minutes from the 10:00 frame and thirty from the 10:20 one.
  askAndWait(channel, before);
  EXPECT_EQ(images_.image(channel, before, std::nullopt)->pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(ViewfinderSunImageTest, AFutureTimeIsServedTheSlotOfNow) {
  const DateTime now = DateTime::now().toUtc();
  // A minute back, so that the frame never lies ahead of the time asked for.
  const DateTime frame = now.subtract(base::Duration::minutes(1));
  serveFrames(now, {{frame, Qt::green}});
  // Just after midnight UTC the frame belongs to the day before: at 00:00:30 it is stamped
  // 23:59:30. Both folders then list it, whichever one the load reads.
  if (gongDayFolderPath(frame) != gongDayFolderPath(now)) serveFrames(frame, {{frame, Qt::green}});
  const SunImageryChannel& channel = gongHalphaChannel();
  const DateTime ahead = now.add(base::Duration::days(3));
  // Noted by hand with the present time. track() with the future time would watch a key that never
  // loads, and the wait would end before the image arrived.
  asked_.push_back(viewfinderSunSlotKey("GONGHA", now));
  EXPECT_FALSE(askAndWait(channel, ahead));
  EXPECT_EQ(sun_.requestCount(folder(ahead)), 0u);
  const std::optional<QImage> image = images_.image(channel, ahead, std::nullopt);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(ViewfinderSunImageTest, PlainAndTintedChannelsShareTheFrameButNotTheImage) {
  const DateTime day = DateTime::utc(2024, 3, 3);
  const DateTime at = DateTime::utc(2024, 3, 3, 10, 0);
  serveFrames(day, {{at, QColor(128, 128, 128)}});
  const SunImageryChannel& plain = gongHalphaChannel();
  const SunImageryChannel& tinted = gongHalphaTintedChannel();
  track(plain, at);
  track(tinted, at);
  // Both loads are started before the loop runs, so the single download counted at the end is
  // shared by loads under way together, not just found in a cache later.
  EXPECT_FALSE(images_.image(plain, at, std::nullopt));
  EXPECT_FALSE(images_.image(tinted, at, std::nullopt));
  ASSERT_TRUE(runLoopUntil([&] { return !loadingAny(); }));
  const std::optional<QImage> grey = images_.image(plain, at, std::nullopt);
  const std::optional<QImage> orange = images_.image(tinted, at, std::nullopt);
  ASSERT_TRUE(grey && orange);
  EXPECT_EQ(grey->pixelColor(0, 0), QColor(128, 128, 128));
  EXPECT_EQ(orange->pixelColor(0, 0), QColor(230, 147, 35));
  EXPECT_EQ(images_.imageCount(), 2u);
  // One download serves both.
  EXPECT_EQ(sun_.requestCount(folder(day) + frameName(at)), 1u);
}

TEST_F(ViewfinderSunImageTest, AnotherChannelLoadsItsOwnArchiveAndTheFirstStaysInMemory) {
  const DateTime day = DateTime::utc(2024, 3, 3);
  const DateTime at = DateTime::utc(2024, 3, 3, 10, 0);
  serveFrames(day, {{at, Qt::red}});
  // The name carries the day, the time 10:00:00 and the code 0171, which matches the channel's
  // sdoCode below.
  const std::string sdoName = "20240303_100000_512_0171.jpg";
  const std::string sdoFolder = "/sdo" + sdoDayFolderPath(day);
  sun_.route(sdoFolder, Response{.body = folderIndex({sdoName})});
  sun_.route(sdoFolder + sdoName,
             Response{.headers = {{"Content-Type", "image/png"}}, .body = testing::pngOf(solid(Qt::yellow)).toStdString()});
  SunImageryChannel aia;
  aia.label = "AIA 171";
  aia.sdoCode = "0171";
  const SunImageryChannel& gong = gongHalphaChannel();
  track(gong, at);
  track(aia, at);
  askAndWait(gong, at);
  EXPECT_FALSE(askAndWait(aia, at));
  EXPECT_EQ(images_.image(aia, at, std::nullopt)->pixelColor(0, 0), QColor(Qt::yellow));
  EXPECT_EQ(images_.image(gong, at, std::nullopt)->pixelColor(0, 0), QColor(Qt::red));
  // The first channel was asked again after the second had loaded. A count still at one shows that
  // its answer came from memory.
  EXPECT_EQ(sun_.requestCount(folder(day)), 1u);
}

TEST_F(ViewfinderSunImageTest, AListingReadBeforeAnswersWhileTheServerIsDown) {
  const DateTime day = DateTime::utc(2024, 3, 5);
  const DateTime at = DateTime::utc(2024, 3, 5, 10, 0);
  serveFrames(day, {{at, Qt::cyan}});
  const SunImageryChannel& channel = gongHalphaChannel();
  track(channel, at);
  askAndWait(channel, at);
  ASSERT_TRUE(images_.image(channel, at, std::nullopt));
  // From here on the listing can no longer be fetched, so the new slot below can only be resolved
  // from what the first load stored.
  sun_.route(folder(day), Response{.status = 503});
  // A later slot of the same day: the stored listing's nearest frame, whose
  // image is in memory already.
  const DateTime later = DateTime::utc(2024, 3, 5, 11, 0);
  track(channel, later);
  EXPECT_FALSE(askAndWait(channel, later));
  const std::optional<QImage> image = images_.image(channel, later, std::nullopt);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelColor(0, 0), QColor(Qt::cyan));
}

TEST_F(ViewfinderSunImageTest, TheThirteenthImageEmptiesTheTableDownToItself) {
  const DateTime day = DateTime::utc(2024, 3, 3);
  std::vector<std::pair<DateTime, QColor>> frames;
  // Minutes beyond 59 carry into the hour: i = 12 gives 8:180, which is 11:00. The frames are 15
  // minutes apart, so each slot from 8:00 on has its own, and the red value 10 * i tells them
  // apart.
  for (int i = 0; i < 13; ++i) frames.push_back({DateTime::utc(2024, 3, 3, 8, 15 * i), QColor(10 * i, 0, 0)});
  serveFrames(day, frames);
  const SunImageryChannel& channel = gongHalphaChannel();
  for (int i = 0; i < 12; ++i) {
    track(channel, frames[i].first);
    askAndWait(channel, frames[i].first);
  }
  EXPECT_EQ(images_.imageCount(), 12u);
  track(channel, frames[12].first);
  askAndWait(channel, frames[12].first);
  // One and not twelve: the thirteenth image clears the whole table before it goes in, rather than
  // pushing out a single old entry.
  EXPECT_EQ(images_.imageCount(), 1u);
  EXPECT_TRUE(images_.image(channel, frames[12].first, std::nullopt));

  // A cleared slot keeps its address: its image comes back from the file
  // cache, without another download.
  EXPECT_FALSE(askAndWait(channel, frames[0].first));
  const std::optional<QImage> again = images_.image(channel, frames[0].first, std::nullopt);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pixelColor(0, 0), QColor(0, 0, 0));
  EXPECT_EQ(sun_.requestCount(folder(day) + frameName(frames[0].first)), 1u);
}

TEST_F(ViewfinderSunImageTest, AChannelWithoutCodeNeverLoads) {
  // A load registers its titled activity as it starts, so none here means
  // that none started.
  const std::string title = "Sun image of a channel without code";
  // Nothing is tracked or waited for, since a slot key needs a code. The checks below look for
  // traces of a load instead.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(images_.image(lasco(), DateTime::utc(2024, 3, 3, 10), title));
  SunImageryChannel blank = gongHalphaChannel();
  blank.sdoCode = "";
  EXPECT_FALSE(images_.image(blank, DateTime::utc(2024, 3, 3, 10), title));
  // The centre is shared by the whole process, so an entry left by another test may stand under
  // this id. The title, used only here, tells the two apart.
  const common::BackgroundWorkEntry* entry = common::BackgroundWorkCentre::instance().entryOf("viewfinder:sun_image");
  EXPECT_TRUE(entry == nullptr || entry->title != title);
  EXPECT_EQ(sun_.requestCount(), 0u);
  EXPECT_EQ(images_.imageCount(), 0u);
}

TEST_F(ViewfinderSunImageTest, FailuresLeaveNoImageAndAreRetriedOnTheNextRequest) {
  const DateTime day = DateTime::utc(2024, 3, 4);
  const DateTime at = DateTime::utc(2024, 3, 4, 12, 0);
  const SunImageryChannel& channel = gongHalphaChannel();
  // The rows go through the stages of a load in turn: no listing, a listing without frames, a
  // frame that cannot be fetched and one that cannot be decoded. A row without an image response
  // stops at the listing.
  struct Case {
    const char* name;
    Response listing;
    std::optional<Response> image;
    const char* logged;
  } cases[] = {
      {"listing fails", Response{.status = 503}, std::nullopt, "no Sun frame for GONGHA@"},
      {"empty folder", Response{.body = folderIndex({})}, std::nullopt, "no Sun frame for GONGHA@"},
      {"image missing", Response{.body = folderIndex({frameName(at)})}, Response{.status = 404}, "failed:"},
      {"image no picture", Response{.body = folderIndex({frameName(at)})},
       Response{.headers = {{"Content-Type", "image/png"}}, .body = "\x89PNG\r\n\x1a\n broken beyond repair"},
       "does not decode"},
  };
  int day_offset = 0;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A day of its own per case, so that no cached listing answers.
    const DateTime d = day.add(base::Duration::days(day_offset));
    // The offset moves on only after both the day and the time have used it, so the two stay on
    // the same date.
    const DateTime t = at.add(base::Duration::days(day_offset++));
    std::string listing = c.listing.body;
    // The table's listing names the frame of 4 March, but each case has its own day. The third
    // case runs on 6 March and must list "20240306120000Lh.jpg".
    if (c.image) listing = folderIndex({frameName(t)});
    sun_.route(folder(d), Response{.status = c.listing.status, .body = listing});
    if (c.image) sun_.route(folder(d) + frameName(t), *c.image);
    // Created before the ask, so that it is already listening when the load logs its reason.
    orvane::testing::LogCapture log;
    const int revision = viewfinderSunImageRevision().value();
    track(channel, t);
    EXPECT_FALSE(askAndWait(channel, t));
    EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines().back());
    // Only a load that brings an image raises the revision; a failure leaves it alone.
    EXPECT_EQ(viewfinderSunImageRevision().value(), revision);
    // This ask is also the retry: it answers empty and starts a second load, as the next check
    // shows.
    EXPECT_FALSE(images_.image(channel, t, std::nullopt));
    EXPECT_TRUE(images_.isLoading(viewfinderSunSlotKey("GONGHA", t))) << "a failed slot loads again";
    // The retry has to end within its own case, both for the count of two below and to keep its
    // log lines out of the next case.
    ASSERT_TRUE(runLoopUntil([&] { return !loadingAny(); }));
    if (c.image) {
      EXPECT_EQ(sun_.requestCount(folder(d) + frameName(t)), 2u) << "the retry downloads the image again";
    }
  }
}

TEST_F(ViewfinderSunImageTest, ATitledLoadShowsAsACompletedViewfinderActivity) {
  const DateTime day = DateTime::utc(2024, 3, 6);
  const DateTime at = DateTime::utc(2024, 3, 6, 10, 0);
  const SunImageryChannel& channel = gongHalphaChannel();
  sun_.route(folder(day), Response{.status = 500});
  track(channel, at);
  EXPECT_FALSE(images_.image(channel, at, std::string("Sun image")));
  // Looked up before the event loop runs, while the load cannot have ended yet.
  const common::BackgroundWorkEntry* running =
      common::BackgroundWorkCentre::instance().entryOf("viewfinder:sun_image");
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->group, common::BackgroundWorkGroup::viewfinder);
  EXPECT_EQ(running->priority, common::BackgroundWorkPriority::background);
  EXPECT_EQ(running->title, "Sun image");
  ASSERT_TRUE(runLoopUntil([&] { return !loadingAny(); }));
  // A failed load completes its activity too.
  EXPECT_EQ(common::BackgroundWorkCentre::instance().entryOf("viewfinder:sun_image")->state,
            common::BackgroundWorkState::complete);
}

}  // namespace
}  // namespace orvane::weather
