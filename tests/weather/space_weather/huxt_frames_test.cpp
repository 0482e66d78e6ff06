/*
 * Tests how the HUXt animation becomes a list of JPEG frames. A load asks the server for the
 * video's version with HEAD, plays the cached frame set of that version if it is complete, and
 * otherwise downloads the video, cuts it up and stores the frames in a folder named after the
 * version. The fixture points the temporary folder and the bucket address at places of its own,
 * and counts GET requests to tell a download from a cache hit. The later tests call the functions
 * that write, read, find and clear frame sets directly.
 */
#include "weather/space_weather/huxt_frames.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/http_error.h"
#include "platform/core/preferences.h"
#include "platform/services/video_frame_extractor.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "weather/space_weather/core/huxt_frame_set.h"

namespace orvane::weather {
namespace {

namespace fs = std::filesystem;
using orvane::testing::failureOf;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using Response = LocalHttpServer::Response;
using Progress = std::vector<std::pair<int, int>>;

constexpr const char* kAnimationPath = "/WSA_DONKI_huxt_animation_latest.mp4";
constexpr const char* kEtag = "\"0123456789abcdef0123456789abcdef\"";
// The folder name is the ETag without its quotes, followed by the size word: frames at most 900
// pixels wide, at most 36 of them, 250 ms apart.
constexpr const char* kEtagSet = "0123456789abcdef0123456789abcdef_w900_n36_s250";

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  // The temporary stream is closed at the end of the statement, so the bytes can be read back
  // right after the call.
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string video(const char* name) { return readFile(fs::path(ORVANE_HUXT_VIDEOS) / name); }

std::vector<std::string> subfolders(const fs::path& root) {
  std::vector<std::string> names;
  // Iterating over a missing folder would throw; a cache that was never created counts as having
  // no sets.
  if (!fs::exists(root)) return names;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  // The order of a directory listing is unspecified, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  return names;
}

// The bucket on the local server and a temporary folder of the test's own, so
// that the frame cache and the downloaded video land there.
class HuxtFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The optional tells an unset variable from an empty one, so that TearDown can put back
    // exactly what was there.
    if (const char* previous = std::getenv("TMPDIR")) previousTemp_ = previous;
    temp_ = orvane::testing::testHome() / "tmp";
    fs::create_directories(temp_);
    setenv("TMPDIR", temp_.c_str(), 1);
    // The address ends in a slash, while the routes are "/huxt" followed by a path that begins
    // with one; the two have to join with a single slash.
    platform::Preferences::instance().setString(kHuxtBucketUrlKey, server_->url("/huxt") + "/");
  }
  void TearDown() override {
    if (previousTemp_) {
      setenv("TMPDIR", previousTemp_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  void needExtractor() {
    if (!platform::videoFrameExtractorAvailable()) GTEST_SKIP() << "built without a video-frame extractor";
  }
  // HEAD and GET of the animation with these headers.
  void publish(std::string body, std::vector<std::pair<std::string, std::string>> headers) {
    server_->route("HEAD", std::string("/huxt") + kAnimationPath, Response{.headers = headers});
    server_->route("GET", std::string("/huxt") + kAnimationPath, Response{.headers = headers, .body = std::move(body)});
  }
  std::size_t downloads() const {
    std::size_t count = 0;
    // HEAD requests are left out: a load may ask for the version without that counting as a
    // download.
    for (const auto& request : server_->requests()) count += request.method == "GET" ? 1 : 0;
    return count;
  }
  // The pointer may be null when a test does not look at the progress. It stays valid for the
  // callback, since runTask blocks until the load has ended.
  HuxtFrameList load(Progress* progress = nullptr) {
    return runTask(loadHuxtFrames([progress](int done, int expected) {
                     if (progress) progress->emplace_back(done, expected);
                   }),
                   std::chrono::seconds(60));
  }

  fs::path temp_;
  std::optional<std::string> previousTemp_;
  std::optional<LocalHttpServer> server_{std::in_place};
};

TEST_F(HuxtFramesTest, TheVideoIsCutIntoFramesCachedUnderItsEtagAndDeleted) {
  needExtractor();
  const std::string body = video("huxt_5s.mp4");
  publish(body, {{"ETag", kEtag}});
  Progress progress;
  const HuxtFrameList frames = load(&progress);

  // 5.1 s of video: frames at 0 to 5,000 ms; the one at 5,250 ms repeats the last.
  ASSERT_EQ(frames.size(), 21u);
  // The callback runs once for each frame kept; the repeated picture at 5,250 ms ends the loop
  // without a call.
  ASSERT_EQ(progress.size(), 21u);
  // The total stays at the limit of 36, as the loop finds the end of the video only by reaching
  // it. From 0 to 5,000 ms in steps of 250 there are 5,000 / 250 + 1 = 21 frames.
  for (int k = 1; k <= 21; ++k) EXPECT_EQ(progress[k - 1], std::make_pair(k, 36));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const QImage image = QImage::fromData(QByteArray::fromStdString(frames[i]), "JPEG");
    ASSERT_FALSE(image.isNull()) << i;
    EXPECT_EQ(image.size(), QSize(160, 90)) << i;
    // A frame that looks like the one before it is taken as the end of the video, so no two
    // neighbours in the list may look equal.
    if (i > 0) EXPECT_FALSE(framesLookEqual(frames[i - 1], frames[i])) << i;
  }

  const fs::path set = huxtFrameRoot() / kEtagSet;
  EXPECT_EQ(huxtFrameRoot(), temp_ / "huxt_frames");
  EXPECT_EQ(subfolders(huxtFrameRoot()), std::vector<std::string>{kEtagSet});
  // The mark of a complete set holds the number of its frames as text.
  EXPECT_EQ(readFile(set / ".done"), "21");
  for (int i = 0; i < 21; ++i) EXPECT_EQ(readFile(set / huxtFrameFileName(i)), frames[i]) << i;
  EXPECT_FALSE(fs::exists(set / huxtFrameFileName(21)));
  // The downloaded video is named after its length in bytes and must be gone once the frames are
  // cut.
  EXPECT_FALSE(fs::exists(temp_ / ("huxt_anim_" + std::to_string(body.size()) + ".mp4")));
  EXPECT_EQ(downloads(), 1u);
}

TEST_F(HuxtFramesTest, TheSameVersionIsPlayedFromTheCacheAndANewOneReplacesIt) {
  needExtractor();
  publish(video("huxt_5s.mp4"), {{"ETag", kEtag}});
  const HuxtFrameList first = load();
  ASSERT_EQ(first.size(), 21u);

  Progress progress;
  EXPECT_EQ(load(&progress), first);
  // Frames from the cache are reported in one call with the real total, not one by one against the
  // limit of 36.
  EXPECT_EQ(progress, (Progress{{21, 21}}));
  EXPECT_EQ(downloads(), 1u) << "an unchanged version is not downloaded again";

  // A new version without ETag is told by its Last-Modified date.
  publish(video("huxt_wide.mp4"), {{"Last-Modified", "Fri, 01 Jan 2027 06:12:00 GMT"}});
  const HuxtFrameList second = load();
  EXPECT_EQ(downloads(), 2u);
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second, first);
  // The date keeps its letters and digits and loses the comma, spaces and colons, which makes it
  // usable as a folder name. The set of the first version is gone.
  EXPECT_EQ(subfolders(huxtFrameRoot()), std::vector<std::string>{"Fri01Jan2027061200GMT_w900_n36_s250"})
      << "exactly one frame set is kept";
}

TEST_F(HuxtFramesTest, FramesWiderThanTheLimitAreScaledTo900Pixels) {
  needExtractor();
  publish(video("huxt_wide.mp4"), {{"ETag", kEtag}});
  const HuxtFrameList frames = load();
  ASSERT_EQ(frames.size(), 4u);  // 1 s at 4 pictures a second: 0, 250, 500, 750 ms
  for (const auto& frame : frames) {
    // 900 is an upper limit: the other video's frames come out 160 pixels wide in the first test
    // and are not enlarged.
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(frame), "JPEG").size(), QSize(900, 45));
  }
}

TEST_F(HuxtFramesTest, WhenTheVersionCannotBeAskedTheLastFramesArePlayed) {
  needExtractor();
  publish(video("huxt_5s.mp4"), {{"ETag", kEtag}});
  const HuxtFrameList frames = load();
  ASSERT_EQ(frames.size(), 21u);

  // A refused HEAD (even one with an ETag) names no version; the GET would
  // still answer but is not asked.
  server_->route("HEAD", std::string("/huxt") + kAnimationPath,
                 Response{.status = 403, .headers = {{"ETag", "\"another\""}}});
  Progress progress;
  // The refused HEAD's ETag is not taken as a version; otherwise the stored set would no longer
  // match and a download would follow.
  EXPECT_EQ(load(&progress), frames);
  EXPECT_EQ(progress, (Progress{{21, 21}}));
  EXPECT_EQ(downloads(), 1u);

  // With the server gone the HEAD gets no answer at all, and the stored set has to play just the
  // same.
  server_.reset();
  progress.clear();
  EXPECT_EQ(load(&progress), frames);
  EXPECT_EQ(progress, (Progress{{21, 21}}));
}

TEST_F(HuxtFramesTest, WithoutVersionHeadersTheNewestSetIsPlayedAndADownloadIsNamedByLength) {
  needExtractor();
  const std::string body = video("huxt_5s.mp4");
  publish(body, {});
  // The cache is still empty, so the video is downloaded even though the HEAD named no version.
  ASSERT_EQ(load().size(), 21u);
  const std::string set = "len" + std::to_string(body.size()) + "_w900_n36_s250";
  EXPECT_EQ(subfolders(huxtFrameRoot()), std::vector<std::string>{set});

  // The HEAD names no version: the newest complete set of the size word
  // plays; an older one, an incomplete one and another size word's do not.
  writeFile(huxtFrameRoot() / "older_w900_n36_s250" / "f000.jpg", "old");
  writeFile(huxtFrameRoot() / "older_w900_n36_s250" / ".done", "1");
  // The age is set after the files are written, because creating a file in a folder renews that
  // folder's own time. The search goes by this time, so the set is now an hour older than the
  // downloaded one.
  fs::last_write_time(huxtFrameRoot() / "older_w900_n36_s250",
                      fs::last_write_time(huxtFrameRoot() / set) - std::chrono::hours(1));
  // This set is newer than the downloaded one, so nothing but the missing ".done" keeps it from
  // being played.
  writeFile(huxtFrameRoot() / "broken_w900_n36_s250" / "f000.jpg", "broken");
  writeFile(huxtFrameRoot() / "other_w450_n36_s250" / "f000.jpg", "other");
  // This set is complete and newer too; its size word w450 alone rules it out.
  writeFile(huxtFrameRoot() / "other_w450_n36_s250" / ".done", "1");
  Progress progress;
  EXPECT_EQ(load(&progress).size(), 21u);
  EXPECT_EQ(progress, (Progress{{21, 21}}));
  EXPECT_EQ(downloads(), 1u);

  fs::remove_all(huxtFrameRoot() / set);
  // With the newest set removed the older one plays. Its bytes are no JPEG, so cached frames are
  // returned as stored, without being decoded.
  EXPECT_EQ(load(), HuxtFrameList{"old"});
  EXPECT_EQ(downloads(), 1u);
}

TEST_F(HuxtFramesTest, AnInterruptedWriteIsIgnoredAndReplaced) {
  needExtractor();
  publish(video("huxt_5s.mp4"), {{"ETag", kEtag}});
  // The folder has the name of the version about to be served, so a check for the folder alone
  // would play this one broken frame.
  writeFile(huxtFrameRoot() / kEtagSet / "f000.jpg", "half");  // no ".done"
  const HuxtFrameList frames = load();
  ASSERT_EQ(frames.size(), 21u);
  EXPECT_EQ(downloads(), 1u);
  // The leftover file is overwritten by the new first frame, and the mark below now makes the set
  // complete.
  EXPECT_EQ(readFile(huxtFrameRoot() / kEtagSet / "f000.jpg"), frames[0]);
  EXPECT_EQ(readFile(huxtFrameRoot() / kEtagSet / ".done"), "21");
}

TEST_F(HuxtFramesTest, AnUnreadableVideoGivesNoFramesLogsWhyAndCachesNothing) {
  const std::string good = video("huxt_5s.mp4");
  // The bodies fail in different ways: bytes that are no video, a video cut after 400 bytes, and
  // nothing at all.
  const std::pair<const char*, std::string> bodies[] = {
      {"garbage", std::string(5000, '\x5a')},
      {"truncated", good.substr(0, 400)},
      {"empty", ""},
  };
  for (const auto& [what, body] : bodies) {
    SCOPED_TRACE(what);
    publish(body, {{"ETag", kEtag}});
    // A new capture for each body makes sure that the logged line belongs to this round.
    orvane::testing::LogCapture log;
    // A video that cannot be read gives an empty list and no exception, unlike the failed download
    // in the next test.
    EXPECT_TRUE(load().empty());
    EXPECT_TRUE(log.contains("HUXt frame 0 extraction failed: ")) << ::testing::PrintToString(log.lines());
    // The three rounds share one ETag, so a set stored here would be played in the next round
    // instead of its own body being tried.
    EXPECT_TRUE(subfolders(huxtFrameRoot()).empty());
    EXPECT_FALSE(fs::exists(temp_ / ("huxt_anim_" + std::to_string(body.size()) + ".mp4")));
  }
}

TEST_F(HuxtFramesTest, AFailedDownloadFailsTheLoad) {
  server_->route("HEAD", std::string("/huxt") + kAnimationPath, Response{.status = 503});
  server_->route("GET", std::string("/huxt") + kAnimationPath, Response{.status = 503, .body = "busy"});
  // The HEAD names no version and no set is stored, so the load goes on to the GET, and its 503 is
  // the error that comes out.
  const auto error = failureOf<platform::HttpError>(loadHuxtFrames());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->status(), 503);
  EXPECT_NE(std::string(error->what()).find("HTTP 503"), std::string::npos) << error->what();
  EXPECT_NE(std::string(error->what()).find(kAnimationPath), std::string::npos) << error->what();

  server_.reset();  // offline with an empty cache: the error reaches the card
  const auto offline = failureOf<platform::HttpError>(loadHuxtFrames());
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->kind(), platform::HttpErrorKind::unreachable);
  // Failed loads must not leave even an empty cache folder behind.
  EXPECT_FALSE(fs::exists(huxtFrameRoot()));
}

TEST_F(HuxtFramesTest, WritingASetRemovesOtherSetsAndLeavesPlainFiles) {
  const fs::path root = temp_ / "frames";
  writeFile(root / "old_w900_n36_s250" / "f000.jpg", "old");
  writeFile(root / "notes.txt", "kept");
  // Writing a set deletes the other set folders in the same root, which keeps the cache at one
  // video. The plain file beside them has to stay.
  runTask(writeHuxtFrameSet(root, "new_w900_n36_s250", {"a", "b"}));
  EXPECT_EQ(subfolders(root), std::vector<std::string>{"new_w900_n36_s250"});
  EXPECT_EQ(readFile(root / "notes.txt"), "kept");
  EXPECT_EQ(runTask(readHuxtFrameSet(root / "new_w900_n36_s250")), (HuxtFrameList{"a", "b"}));
  // A missing set gives no value, not an empty list, so a caller can tell "not cached" from a set
  // without frames. The same holds below for a root that does not exist.
  EXPECT_EQ(runTask(readHuxtFrameSet(root / "missing")), std::nullopt);
  EXPECT_EQ(runTask(findNewestHuxtFrameSet(temp_ / "nothing", huxtSizeWord())), std::nullopt);

  // Nothing in this test has written to the default root yet, so the first call shows that
  // clearing works without a cache; the second has a set to remove.
  runTask(clearHuxtFrameCache());
  writeFile(huxtFrameRoot() / "x_w900_n36_s250" / ".done", "0");
  runTask(clearHuxtFrameCache());
  EXPECT_FALSE(fs::exists(huxtFrameRoot()));
}

TEST_F(HuxtFramesTest, ACacheThatCannotBeWrittenIsLoggedAndTheFramesStillReturned) {
  orvane::testing::LogCapture log;
  // A plain file takes the place of the root folder, so no set folder can be created inside it.
  writeFile(temp_ / "blocked", "a file where the folder should be");
  // The task has to end normally: a failed cache write is logged and not thrown.
  runTask(writeHuxtFrameSet(temp_ / "blocked", "new_w900_n36_s250", {"a"}));
  EXPECT_TRUE(log.contains("HUXt frame cache write failed: ")) << ::testing::PrintToString(log.lines());

  needExtractor();
  writeFile(huxtFrameRoot(), "a file where the cache should be");
  publish(video("huxt_wide.mp4"), {{"ETag", kEtag}});
  // The first half logged the same text, which would satisfy the last check without a new failure.
  log.clear();
  // The four frames of the wide video come back although storing them failed, as the result does
  // not depend on reading them from the cache.
  EXPECT_EQ(load().size(), 4u);
  EXPECT_TRUE(log.contains("HUXt frame cache write failed: "));
}

}  // namespace
}  // namespace orvane::weather
