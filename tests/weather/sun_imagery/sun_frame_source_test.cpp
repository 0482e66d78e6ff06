/*
 * Checks how the frames of a time window, and the one frame nearest to a moment, are read from SDO
 * and GONG day folders or computed as Helioviewer addresses. The tests put folder indexes on a
 * local server, whose constructor points the host preferences at itself, then run a fetch to its
 * end and compare the frames, the error outcome and the mark for cached data. Window listings end
 * at the current time, so their frames are dated back from the clock, while lookups at a moment
 * use fixed dates in 2024. Destroying the server forces the stored listings into use; building a
 * new one changes the addresses and so leaves them behind.
 */
#include "weather/sun_imagery/sun_frame_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/net/card_cache_test_support.h"
#include "sun_data_test_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "weather/sun_imagery/core/sun_frame_listing.h"
#include "weather/sun_imagery/gong_halpha_frame_source.h"
#include "weather/sun_imagery/helioviewer_frame_source.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using common::FetchOutcome;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

// Why a result holds no value; none for a value.
template <typename Result>
std::optional<FetchOutcome> outcomeOf(const Result& result) {
  // The outcome is wrapped in an optional so that both branches have a common type; a bare outcome
  // and nullopt have none.
  return result.ok() ? std::nullopt : std::optional(result.error().outcome());
}

// Whole seconds, as the archives name their files.
DateTime wholeSecondsAgo(Duration before) {
  const DateTime t = (DateTime::now().toUtc() - before);
  // Rebuilding the time from its parts drops the fraction of a second. Times read back from file
  // names have none, so the equality checks on frames would fail if it stayed.
  return DateTime::utc(t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second());
}

// The date, an underscore and the time, as in SDO file names: 3 March 2024, 10:15:00 gives
// "20240303_101500".
std::string sdoStamp(const DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d", static_cast<int>(t.year()), t.month(), t.day(),
                t.hour(), t.minute(), t.second());
  return text;
}

std::string gongStamp(const DateTime& t) {
  std::string stamp = sdoStamp(t);
  // Index 8 is the underscore after the eight date digits, so "20240303_101500" becomes
  // "20240303101500", the form in GONG names.
  stamp.erase(8, 1);
  return stamp;
}

// A folder index as a web server writes it: each name twice.
std::string folderIndex(const std::vector<std::string>& names) {
  std::string html = "<html><head><title>Index</title></head><body><pre>\n";
  for (const auto& name : names) html += "<a href=\"" + name + "\">" + name + "</a>  12-Mar-2024 10:00  80K\n";
  // Without names the page still has its markup. That makes it a listing with no frames, which the
  // fetch treats differently from an empty body.
  return html + "</pre></body></html>\n";
}

SunImageryChannel sdoChannel(std::string code) {
  SunImageryChannel channel;
  // The label is built before the code is moved from, since the string's content is unspecified
  // afterwards.
  channel.label = "AIA " + code;
  channel.sdoCode = std::move(code);
  return channel;
}

SunImageryChannel helioviewerChannel(int source, double scale) {
  SunImageryChannel channel;
  channel.label = "LASCO";
  channel.helioviewerSourceId = source;
  channel.helioviewerScale = scale;
  return channel;
}

SunImageryChannel gongChannel() {
  SunImageryChannel channel;
  channel.label = "H-alpha";
  channel.isGongHalpha = true;
  return channel;
}

// A new server is built for each test with a path prefix of its own. Listings stored by another
// test therefore lie under other addresses and cannot stand in for an answer here.
class SunFrameSourceTest : public ::testing::Test {
 protected:
  std::string sdoFolder(const DateTime& t) const { return "/sdo" + sdoDayFolderPath(t); }
  std::string gongFolder(const DateTime& t) const { return "/gong" + gongDayFolderPath(t); }
  // Serves every SDO day folder of the window with the frames that fall on
  // its date.
  void serveSdoFrames(const std::vector<DateTime>& times, const std::string& code, Duration window) {
    for (const DateTime& day : utcDaysBetween(DateTime::now().toUtc() - window, DateTime::now().toUtc())) {
      // A frame of another code at midnight stands in each folder, so a reader that did not filter
      // by the channel's code would return too many frames.
      std::vector<std::string> names = {sdoStamp(day) + "_512_OTHER.jpg"};
      for (const DateTime& t : times) {
        // Two times are on the same date when their folder paths agree. The window itself is not
        // applied here: a time too old for it is still listed if its date has a folder, and the
        // fetch has to drop it.
        if (sdoDayFolderPath(t) == sdoDayFolderPath(day)) names.push_back(sdoStamp(t) + "_512_" + code + ".jpg");
      }
      server_->route(sdoFolder(day), Response{.body = folderIndex(names)});
    }
  }
  // The frame expected for a listed file. It asks server_ for the address, so it must not be
  // called after server_ was reset.
  SunFrame sdoFrame(const DateTime& t, const std::string& code) const {
    return {t, server_->url(sdoFolder(t)) + sdoStamp(t) + "_512_" + code + ".jpg"};
  }

  // Optional so that a test can stop the server in the middle or replace it; it is engaged from
  // the start.
  std::optional<testing::SunDataTestServer> server_{std::in_place};
};

TEST_F(SunFrameSourceTest, SdoFramesOfTheWindowAndTheLastGoodListingWhenTheServerStops) {
  const Duration window = Duration::hours(8);
  // The times are out of order on purpose: 3 hours, 7 hours, 9 hours and 1 minute ago. With a
  // window of 8 hours the expected list is elements 1, 0 and 3.
  const std::vector<DateTime> times = {wholeSecondsAgo(Duration::hours(3)), wholeSecondsAgo(Duration::hours(7)),
                                       wholeSecondsAgo(Duration::hours(9)), wholeSecondsAgo(Duration::minutes(1))};
  serveSdoFrames(times, "0171", window);

  const auto listed = runTask(fetchSunFrameList(sdoChannel("0171"), window));
  ASSERT_TRUE(listed.ok()) << listed.error().text();
  EXPECT_EQ(listed->value,
            (std::vector<SunFrame>{sdoFrame(times[1], "0171"), sdoFrame(times[0], "0171"), sdoFrame(times[3], "0171")}))
      << "oldest first, the frame of 9 hours ago left out";
  EXPECT_FALSE(listed->fromCache);
  // Eight hours touch one UTC date or two, depending on when the test runs, so the expected count
  // is computed from the clock and not fixed.
  EXPECT_EQ(server_->requestCount(), utcDaysBetween(DateTime::now() - window, DateTime::now()).size())
      << "one listing per date of the window";

  // The host preferences keep the old address, so the next fetch asks for the same folders, fails
  // to connect and finds their stored listings.
  server_.reset();
  const auto cached = runTask(fetchSunFrameList(sdoChannel("0171"), window));
  ASSERT_TRUE(cached.ok()) << cached.error().text();
  EXPECT_TRUE(cached->fromCache);
  EXPECT_EQ(cached->value, listed->value);
  ASSERT_TRUE(cached->fetchedAt && listed->fetchedAt);
  EXPECT_LE(cached->fetchedAt->millisecondsSinceEpoch(), listed->fetchedAt->millisecondsSinceEpoch())
      << "the age of the stored listing";
}

// An empty body is no listing: the stored listings stand in for it with their
// age and stay stored; a listing without frames is an answer and is kept.
TEST_F(SunFrameSourceTest, AnEmptyListingBodyGivesTheStoredListing) {
  const Duration window = Duration::hours(8);
  const std::vector<DateTime> times = {wholeSecondsAgo(Duration::hours(3)), wholeSecondsAgo(Duration::minutes(1))};
  serveSdoFrames(times, "0171", window);
  const auto listed = runTask(fetchSunFrameList(sdoChannel("0171"), window));
  ASSERT_TRUE(listed.ok()) << listed.error().text();
  ASSERT_EQ(listed->value.size(), 2u);
  const auto days = utcDaysBetween(DateTime::now().toUtc() - window, DateTime::now().toUtc());
  std::vector<common::CardCacheEntry> kept;
  // The stored entries are copied before the answers change. Their times and bodies are what the
  // later result and the cache are measured against.
  for (const DateTime& day : days) {
    const auto entry = orvane::testing::storedCardEntry("sun", server_->url(sdoFolder(day)));
    ASSERT_TRUE(entry);
    kept.push_back(*entry);
  }

  // The folders now answer with success but no bytes, which must not be taken for a day without
  // frames.
  for (const DateTime& day : days) server_->route(sdoFolder(day), Response{.body = ""});
  const auto stored = runTask(fetchSunFrameList(sdoChannel("0171"), window));
  ASSERT_TRUE(stored.ok()) << stored.error().text();
  EXPECT_EQ(stored->value, listed->value);
  EXPECT_TRUE(stored->fromCache);
  ASSERT_TRUE(stored->fetchedAt);
  // With two dates in the window two listings stand in, and the result is only as fresh as the
  // older one, hence the minimum.
  DateTime oldest = kept.front().fetchedAt;
  for (const auto& entry : kept) oldest = std::min(oldest, entry.fetchedAt);
  EXPECT_EQ(stored->fetchedAt->millisecondsSinceEpoch(), oldest.millisecondsSinceEpoch()) << "the oldest listing's age";
  for (std::size_t i = 0; i < days.size(); ++i) {
    const auto after = orvane::testing::storedCardEntry("sun", server_->url(sdoFolder(days[i])));
    ASSERT_TRUE(after);
    // Had the empty answer been stored, it would have replaced the body that the fallback relies
    // on.
    EXPECT_EQ(after->body, kept[i].body);
  }

  // The same folders now give a page that names no frames. This counts as a fresh answer, so the
  // list becomes empty although frames were stored before.
  for (const DateTime& day : days) server_->route(sdoFolder(day), Response{.body = folderIndex({})});
  const auto none = runTask(fetchSunFrameList(sdoChannel("0171"), window));
  ASSERT_TRUE(none.ok()) << none.error().text();
  EXPECT_TRUE(none->value.empty()) << "folders without frames";
  EXPECT_FALSE(none->fromCache);
}

// A failed date turns into an error only if no date gave a listing. As soon as one folder can be
// read the fetch succeeds, even with an empty list; if all fail, the failure of the last date is
// the one given.
TEST_F(SunFrameSourceTest, FailedDayFoldersGiveTheirOutcomeOnlyWhenNothingWasFound) {
  const Duration window = Duration::days(2);
  const auto days = utcDaysBetween(DateTime::now().toUtc() - window, DateTime::now().toUtc());
  // Two days back from any time of day touch three dates, and the answers below are indexed by
  // date, so the number must match.
  ASSERT_EQ(days.size(), 3u);
  const struct {
    const char* name;
    std::vector<Response> answers;  // per date
    bool framesOnLastDay;
    std::optional<FetchOutcome> outcome;
    std::size_t frames;
  } cases[] = {
      {"all 404", {Response{.status = 404}, Response{.status = 404}, Response{.status = 404}}, false,
       FetchOutcome::notFound, 0},
      {"the last failure counts", {Response{.status = 404}, Response{.status = 404}, Response{.status = 403}}, false,
       FetchOutcome::server, 0},
      {"one 404, one with frames", {Response{.status = 404}, Response{.body = "-"}, Response{.body = "-"}}, true,
       std::nullopt, 1},
      {"empty listings", {Response{.body = "-"}, Response{.body = "-"}, Response{.body = "-"}}, false, std::nullopt,
       0},
  };
  const DateTime recent = wholeSecondsAgo(Duration::seconds(5));
  for (const auto& c : cases) {
    // A new server means a new prefix. Under the old one, listings stored by an earlier case could
    // hide the failures of this one.
    server_.emplace();
    for (std::size_t i = 0; i < days.size(); ++i) {
      Response answer = c.answers[i];
      if (c.framesOnLastDay && i == days.size() - 1 && sdoDayFolderPath(recent) == sdoDayFolderPath(days[i])) {
        // The last date's "-" gives way to an index with a single frame, which is the count of 1
        // expected in that case.
        answer.body = folderIndex({sdoStamp(recent) + "_512_HMIIC.jpg"});
      }
      server_->route(sdoFolder(days[i]), answer);
    }
    const auto listed = runTask(fetchSunFrameList(sdoChannel("HMIIC"), window));
    EXPECT_EQ(outcomeOf(listed), c.outcome) << c.name;
    if (!c.outcome) {
      ASSERT_TRUE(listed.ok()) << c.name;
      EXPECT_EQ(listed->value.size(), c.frames) << c.name;
    }
  }
}

TEST_F(SunFrameSourceTest, AnUnreachableArchiveIsLoggedAndGivesUnreachable) {
  // Nothing listens on the discard port of the loopback address.
  auto& preferences = platform::Preferences::instance();
  // Set after the fixture's server wrote its own addresses, so these replace them and the running
  // server is not asked.
  preferences.setString(kSdoHostKey, "http://127.0.0.1:9");
  preferences.setString(kGongHostKey, "http://127.0.0.1:9");
  orvane::testing::LogCapture log;
  const auto sdo = runTask(fetchSunFrameList(sdoChannel("0193"), Duration::hours(8)));
  EXPECT_EQ(outcomeOf(sdo), FetchOutcome::unreachable);
  // The text is matched up to the point where the date part of the folder begins, because that
  // part changes with the day of the run. The four calls log different beginnings, so a match
  // belongs to one of them.
  EXPECT_TRUE(log.contains("SDO browse fetch failed (http://127.0.0.1:9/assets/img/browse/"));
  const auto gong = runTask(fetchSunFrameList(gongChannel(), Duration::hours(8)));
  EXPECT_EQ(outcomeOf(gong), FetchOutcome::unreachable);
  EXPECT_TRUE(log.contains("GONG H-alpha browse fetch failed (http://127.0.0.1:9/HA/hav/"));
  const auto at = runTask(fetchSunFrameAt(sdoChannel("0193"), DateTime::now().toUtc()));
  EXPECT_EQ(outcomeOf(at), FetchOutcome::unreachable);
  EXPECT_TRUE(log.contains("fetchSunFrameAt failed (http://127.0.0.1:9/assets/img/browse/"));
  const auto gongAt = runTask(fetchSunFrameAt(gongChannel(), DateTime::now().toUtc()));
  EXPECT_EQ(outcomeOf(gongAt), FetchOutcome::unreachable);
  EXPECT_TRUE(log.contains("_fetchGongHalphaFrameAt failed (http://127.0.0.1:9/HA/hav/"));
}

TEST_F(SunFrameSourceTest, GongFramesOnePerSecondWithoutStationsAAndZ) {
  const DateTime t = wholeSecondsAgo(Duration::minutes(30));
  const DateTime u = wholeSecondsAgo(Duration::minutes(20));
  const Duration window = Duration::hours(1);
  for (const DateTime& day : utcDaysBetween(DateTime::now().toUtc() - window, DateTime::now().toUtc())) {
    std::vector<std::string> names;
    // Shortly after midnight the two times can fall on different dates, so each goes into the
    // folder of its own date.
    if (gongDayFolderPath(day) == gongDayFolderPath(t)) {
      // Station A is listed last for the same second. If it were accepted it would win over L, so
      // the expected L frame also shows that A is skipped.
      names = {gongStamp(t) + "Bh.jpg", gongStamp(t) + "Lh.jpg", gongStamp(t) + "Ah.jpg"};
    }
    if (gongDayFolderPath(day) == gongDayFolderPath(u)) names.push_back(gongStamp(u) + "Zh.jpg");
    server_->route(gongFolder(day), Response{.body = folderIndex(names)});
  }
  const auto listed = runTask(fetchSunFrameList(gongChannel(), window));
  ASSERT_TRUE(listed.ok()) << listed.error().text();
  ASSERT_EQ(listed->value.size(), 1u) << "station Z's frame is left out";
  EXPECT_EQ(listed->value.front(), (SunFrame{t, server_->url(gongFolder(t)) + gongStamp(t) + "Lh.jpg"}))
      << "of two stations at the same second the later in the listing";
}

TEST_F(SunFrameSourceTest, OnlyStationZGivesAnEmptyListWithoutAnOutcome) {
  const DateTime t = wholeSecondsAgo(Duration::minutes(1));
  server_->route(gongFolder(t), Response{.body = folderIndex({gongStamp(t) + "Zh.jpg"})});
  // The source is called directly, not by way of a channel. A folder that was read but has nothing
  // usable is a success with an empty list, not notFound.
  const auto listed = runTask(GongHalphaFrameSource().frameList(Duration::seconds(30)));
  ASSERT_TRUE(listed.ok()) << listed.error().text();
  EXPECT_TRUE(listed->value.empty());
  EXPECT_TRUE(listed.ok());
}

TEST_F(SunFrameSourceTest, HelioviewerFramesAreComputedWithoutARequest) {
  const DateTime before = DateTime::now().toUtc();
  const auto listed = runTask(fetchSunFrameList(helioviewerChannel(4, 24), Duration::days(7)));
  ASSERT_TRUE(listed.ok());
  ASSERT_EQ(listed->value.size(), 36u);
  EXPECT_FALSE(listed->fromCache);
  EXPECT_EQ(server_->requestCount(), 0u);
  EXPECT_GE(listed->value.back().time, before);
  // The first and the last frame are exactly seven days apart, so the 36 frames include both ends
  // of the window.
  EXPECT_EQ(listed->value.back().time.difference(listed->value.front().time), Duration::days(7));
  EXPECT_EQ(listed->value.back().url, helioviewerScreenshotUrl(helioviewerChannel(4, 24), listed->value.back().time));
  EXPECT_TRUE(listed->value.front().url.starts_with(server_->url("/hv/v2/takeScreenshot/?date=")));
  // "%5B" and "%5D" are the encoded brackets of [4,1,100], whose first number is the channel's
  // source id. The scale 24 is written with one decimal.
  EXPECT_NE(listed->value.front().url.find("&imageScale=24.0&layers=%5B4,1,100%5D&"), std::string::npos);

  const DateTime moment = DateTime::utc(2024, 3, 3, 12, 34, 56);
  const auto at = runTask(fetchSunFrameAt(helioviewerChannel(5, 112), moment));
  ASSERT_TRUE(at.ok());
  // The moment is kept to the second and not moved to a grid, as there is no listing to choose
  // from.
  EXPECT_EQ(at->value.time, moment);
  EXPECT_EQ(at->value.url, server_->url("/hv") + helioviewerScreenshotPath(5, 112, moment));
  EXPECT_EQ(server_->requestCount(), 0u);
}

// With no SDO code, Helioviewer source or GONG mark there is nothing to ask. The list is then
// empty and a success, but a single frame cannot be given and ends in the outcome unknown.
TEST_F(SunFrameSourceTest, AChannelOfNoArchive) {
  SunImageryChannel plain;
  plain.label = "plain";
  const auto listed = runTask(fetchSunFrameList(plain, Duration::days(1)));
  ASSERT_TRUE(listed.ok());
  EXPECT_TRUE(listed->value.empty());
  EXPECT_FALSE(listed->fromCache);
  EXPECT_EQ(outcomeOf(runTask(fetchSunFrameAt(plain, DateTime::now()))), FetchOutcome::unknown);
  EXPECT_EQ(server_->requestCount(), 0u);
}

TEST_F(SunFrameSourceTest, TheFrameNearestToAMomentInItsDayFolder) {
  const DateTime day = DateTime::utc(2024, 3, 3);
  const std::vector<DateTime> listed = {day + Duration::minutes(10), day + Duration::hours(12),
                                        day + Duration::hours(12) + Duration::minutes(30)};
  std::vector<std::string> names;
  for (const DateTime& t : listed) names.push_back(sdoStamp(t) + "_512_HMIBC.jpg");
  server_->route(sdoFolder(day), Response{.body = folderIndex(names)});
  // For the moment 00:00:30 this frame at 23:59:00 is 90 seconds away and the one at 00:10 is 570,
  // yet the latter is expected, since the search stays in the moment's own date.
  server_->route(sdoFolder(DateTime::utc(2024, 3, 2)), Response{.body = folderIndex({"20240302_235900_512_HMIBC.jpg"})});
  server_->route(sdoFolder(DateTime::utc(2024, 3, 4)), Response{.body = folderIndex({"x.jpg"})});

  const struct {
    DateTime moment;
    std::optional<DateTime> frame;
    std::optional<FetchOutcome> outcome;
  } cases[] = {
      {day + Duration::hours(12) + Duration::minutes(14), listed[1], std::nullopt},
      {day + Duration::hours(12) + Duration::minutes(16), listed[2], std::nullopt},
      {day + Duration::hours(12) + Duration::minutes(15), listed[1], std::nullopt},  // a tie: the first listed
      // Just after midnight the day before is not searched, though its frame is closer.
      {day + Duration::seconds(30), listed[0], std::nullopt},
      {DateTime::utc(2024, 3, 4, 0, 1), std::nullopt, FetchOutcome::notFound},  // no frame of the channel
      {DateTime::utc(2024, 3, 5, 0, 1), std::nullopt, FetchOutcome::notFound},  // 404
  };
  for (const auto& c : cases) {
    const auto at = runTask(fetchSunFrameAt(sdoChannel("HMIBC"), c.moment));
    EXPECT_EQ(outcomeOf(at), c.outcome) << c.moment.toIso8601String();
    if (c.frame) {
      ASSERT_TRUE(at.ok()) << c.moment.toIso8601String();
      EXPECT_EQ(at->value, sdoFrame(*c.frame, "HMIBC"));
      EXPECT_FALSE(at->fromCache);
    }
  }

  // The loop above has stored the folder's listing, and the same lookup must now be answered from
  // it.
  server_.reset();
  const auto cached = runTask(fetchSunFrameAt(sdoChannel("HMIBC"), cases[0].moment));
  ASSERT_TRUE(cached.ok()) << cached.error().text();
  EXPECT_TRUE(cached->fromCache);
  EXPECT_TRUE(cached->fetchedAt);
  // Only the time is compared, because the expected address would have to come from the server
  // that is gone.
  EXPECT_EQ(cached->value.time, listed[1]);
}

TEST_F(SunFrameSourceTest, GongFrameAtAMomentSkipsStationsAAndZ) {
  const DateTime day = DateTime::utc(2024, 3, 3);
  // For 10:14 the A frame matches exactly and the Z frame is a minute off, but both are skipped.
  // Of the rest, 10:00 is 14 minutes away and 10:30 is 16, so station B is expected.
  server_->route(gongFolder(day), Response{.body = folderIndex({"20240303100000Bh.jpg", "20240303101500Zh.jpg",
                                                                "20240303101400Ah.jpg", "20240303103000Lh.jpg"})});
  const auto at = runTask(fetchSunFrameAt(gongChannel(), DateTime::utc(2024, 3, 3, 10, 14)));
  ASSERT_TRUE(at.ok()) << at.error().text();
  EXPECT_EQ(at->value,
            (SunFrame{DateTime::utc(2024, 3, 3, 10), server_->url(gongFolder(day)) + "20240303100000Bh.jpg"}));
  // This date has not been listed before, so no stored listing can cover the 503 and its outcome
  // comes through.
  server_->route(gongFolder(DateTime::utc(2024, 3, 4)), Response{.status = 503});
  EXPECT_EQ(outcomeOf(runTask(GongHalphaFrameSource().frameAt(DateTime::utc(2024, 3, 4, 10)))), FetchOutcome::server);
}

}  // namespace
}  // namespace orvane::weather
