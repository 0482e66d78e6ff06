/*
 * Turns the published HUXt animation into a list of JPEG frames and keeps them in the temp
 * directory between plays. loadHuxtFrames asks for the video's version first and looks for a
 * finished set of that version, or for the newest one when no version is known. Without such a set
 * it downloads the video, cuts it frame by frame, stores the result and deletes the video. The
 * helpers ending in Now block on the disk, so the coroutines run them in the background. A marker
 * file written last tells finished sets from broken-off ones.
 */
#include "weather/space_weather/huxt_frames.h"

#include <QDir>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/services/video_frame_extractor.h"
#include "weather/space_weather/core/huxt_frame_set.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kVersionCheckLimit{12000};
constexpr std::chrono::milliseconds kDownloadLimit{30000};
// The published animation is a few megabytes; far more would not be a video
// of the dashboard.
constexpr std::size_t kMaxVideoBytes = 64u << 20;
// Only the presence of this file is checked; the frame count written into it is not read back.
constexpr const char* kDoneMarker = ".done";

std::optional<std::string> readWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end of the file is normal, so only bad() marks a failed read. An empty file gives
  // an empty string, not none.
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Writes and flushes; an error names the file.
void writeWholeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot create " + file.string());
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the check brings out errors of buffered data, such as a full disk, which the
  // destructor would swallow.
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// All or nothing: a missing marker, a broken-off listing or one unreadable picture rejects the
// whole set, so playback never has gaps from the cache.
std::optional<HuxtFrameList> readSetNow(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error) || !fs::is_regular_file(folder / kDoneMarker, error)) return std::nullopt;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string path = it->path().string();
    if (path.ends_with(".jpg")) files.push_back(it->path());
  }
  // A listing error also ends the loop, so it has to be told apart from a normal end here.
  if (error || files.empty()) return std::nullopt;
  // Directory order is unspecified. Sorting by text gives the play order only if huxtFrameFileName
  // makes names that sort like their numbers, with frame 2 before frame 10.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.string() < b.string(); });
  HuxtFrameList frames;
  for (const auto& file : files) {
    auto bytes = readWholeFile(file);
    if (!bytes) return std::nullopt;
    frames.push_back(std::move(*bytes));
  }
  return frames;
}

// Looks only at folders whose path ends with the size word, so that frames cut for another size
// are not played. Sets are tried from the newest on, and an unfinished one gives way to the next
// older.
std::optional<HuxtFrameList> findNewestNow(const fs::path& root, const std::string& sizeWord) {
  std::error_code error;
  if (!fs::is_directory(root, error)) return std::nullopt;
  std::vector<std::pair<fs::file_time_type, fs::path>> sets;
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    // Each entry has its own error code, so one unreadable folder is skipped without ending the
    // listing.
    std::error_code entryError;
    if (!it->is_directory(entryError) || !it->path().string().ends_with(sizeWord)) continue;
    const auto modified = fs::last_write_time(it->path(), entryError);
    if (!entryError) sets.emplace_back(modified, it->path());
  }
  if (error) return std::nullopt;
  std::sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [modified, folder] : sets) {
    if (auto frames = readSetNow(folder)) return frames;
  }
  return std::nullopt;
}

// The error text of a failed write, or none.
std::optional<std::string> writeSetNow(const fs::path& root, const std::string& name, const HuxtFrameList& frames) {
  try {
    const fs::path folder = root / name;
    // Leftovers under the same name would be read as part of the new set: 40 new frames over 50
    // old ones could leave ten stale pictures at the end.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      writeWholeFile(folder / huxtFrameFileName(static_cast<int>(i)), frames[i]);
    }
    // Has to stay the last write into the folder: if anything before it fails, readSetNow refuses
    // the set.
    writeWholeFile(folder / kDoneMarker, std::to_string(frames.size()));
    std::error_code error;
    // The other sets are removed only once the new one is complete, so a failed write leaves them
    // usable.
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
      std::error_code entryError;
      if (it->path() == folder || !it->is_directory(entryError)) continue;
      fs::remove_all(it->path(), entryError);  // one stuck folder must not keep the others
    }
    return std::nullopt;
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}

// A HEAD answer is passed without a length; after a download the body's size is given as well, as
// something more to tell versions apart by.
std::optional<std::string> versionFrom(const platform::HttpResponse& response, std::optional<std::size_t> length) {
  return huxtVersionText(response.header("etag"), response.header("last-modified"), length);
}

QCoro::Task<std::optional<std::string>> askVersion(std::string url) {
  try {
    const platform::HttpResponse head = co_await platform::HttpClient().send(
        platform::HttpRequest{.method = "HEAD", .url = url, .timeout = kVersionCheckLimit});
    // Any other status gives no version, just like a failed request.
    if (head.status == 200) co_return versionFrom(head, std::nullopt);
  } catch (const platform::HttpError&) {
    // Offline or slow: the newest cached set is played instead.
  }
  co_return std::nullopt;
}

}  // namespace

std::string huxtForecastImageUrl() {
  return spaceWeatherServiceAddress(kHuxtBucketUrlKey, kDefaultHuxtBucketUrl) + "/WSA_DONKI_huxt_forecast_latest.png";
}

std::string huxtAnimationUrl() {
  return spaceWeatherServiceAddress(kHuxtBucketUrlKey, kDefaultHuxtBucketUrl) + "/WSA_DONKI_huxt_animation_latest.mp4";
}

fs::path huxtFrameRoot() { return fs::path(QDir::tempPath().toStdString()) / "huxt_frames"; }

QCoro::Task<std::optional<std::string>> extractVideoFrame(std::string videoPath, int timeMs) {
  co_return co_await platform::runInBackground([videoPath = std::move(videoPath), timeMs] {
    return platform::extractVideoFrameJpeg(videoPath, timeMs, kHuxtMaxFrameWidth, kHuxtJpegQuality);
  });
}

QCoro::Task<std::optional<HuxtFrameList>> findNewestHuxtFrameSet(fs::path root, std::string sizeWord) {
  co_return co_await platform::runInBackground(
      [root = std::move(root), sizeWord = std::move(sizeWord)] { return findNewestNow(root, sizeWord); });
}

QCoro::Task<std::optional<HuxtFrameList>> readHuxtFrameSet(fs::path folder) {
  co_return co_await platform::runInBackground([folder = std::move(folder)] { return readSetNow(folder); });
}

QCoro::Task<> writeHuxtFrameSet(fs::path root, std::string name, HuxtFrameList frames) {
  const auto failure = co_await platform::runInBackground(
      [root = std::move(root), name = std::move(name), frames = std::move(frames)] {
        return writeSetNow(root, name, frames);
      });
  // A failed write is only logged, since the frames are already in memory and can be played
  // without the cache.
  if (failure) platform::logLine("HUXt frame cache write failed: " + *failure);
}

QCoro::Task<> clearHuxtFrameCache() {
  co_await platform::runInBackground([root = huxtFrameRoot()] {
    std::error_code ignored;
    // The error code keeps this from throwing; a folder that does not exist is no error.
    fs::remove_all(root, ignored);
  });
}

// A failed download throws, while a failure to save or decode the video ends with the frames cut
// so far, possibly none. Callers have to handle both.
QCoro::Task<HuxtFrameList> loadHuxtFrames(HuxtFrameProgress progress) {
  const std::string url = huxtAnimationUrl();
  const fs::path root = huxtFrameRoot();
  const std::string sizeWord = huxtSizeWord();
  auto report = [&progress](int done, int expected) {
    if (progress) progress(done, expected);
  };

  std::optional<std::string> version = co_await askVersion(url);
  // Once the version is known, only its own set will do; an older set is played only when the
  // version could not be learned.
  std::optional<HuxtFrameList> cached =
      version ? co_await readHuxtFrameSet(root / huxtFrameSetName(*version, sizeWord))
              : co_await findNewestHuxtFrameSet(root, sizeWord);
  if (cached) {
    const int count = static_cast<int>(cached->size());
    report(count, count);
    co_return std::move(*cached);
  }

  platform::HttpResponse video = co_await platform::HttpClient().send(platform::HttpRequest{
      .url = url, .timeout = kDownloadLimit, .maxResponseBytes = kMaxVideoBytes});
  // An error status can arrive as an ordinary response, so it is turned into an exception here and
  // its page is never taken for a video.
  if (video.status != 200) {
    throw platform::HttpError(video.status == 404 ? platform::HttpErrorKind::notFound : platform::HttpErrorKind::server,
                              url, video.status, "HTTP " + std::to_string(video.status));
  }
  if (!version) version = versionFrom(video, video.body.size());

  const fs::path videoPath =
      fs::path(QDir::tempPath().toStdString()) / ("huxt_anim_" + std::to_string(video.body.size()) + ".mp4");
  HuxtFrameList frames;
  // The body is moved into the job, so its size had to be read before, for the version and the
  // file name.
  std::optional<std::string> failure = co_await platform::runInBackground(
      [videoPath, body = std::move(video.body)]() -> std::optional<std::string> {
        try {
          writeWholeFile(videoPath, body);
          return std::nullopt;
        } catch (const std::exception& e) {
          return std::string(e.what());
        }
      });
  if (failure) {
    platform::logLine("HUXt frame 0 extraction failed: " + *failure);
  } else {
    for (int j = 0; j < kHuxtMaxFrames; ++j) {
      std::optional<std::string> frame;
      try {
        // Frame j is taken j steps into the video, so frame 0 is its start and frame 3 lies three
        // steps in. Frames are cut one after another because each is compared with the one before.
        frame = co_await extractVideoFrame(videoPath.string(), j * kHuxtFrameStepMs);
      } catch (const platform::VideoFrameError& e) {
        platform::logLine("HUXt frame " + std::to_string(j) + " extraction failed: " + e.what());
        // Frames cut before the error are kept and still form a set.
        break;
      }
      if (!frame || frame->empty()) break;
      // Past its end the extractor repeats the last picture.
      if (!frames.empty() && framesLookEqual(frames.back(), *frame)) break;
      frames.push_back(std::move(*frame));
      // The total is the upper limit, not the real count, so a short video ends before progress
      // reaches it.
      report(static_cast<int>(frames.size()), kHuxtMaxFrames);
    }
  }
  // An empty result is not stored, so the next play tries again.
  if (!frames.empty()) co_await writeHuxtFrameSet(root, huxtFrameSetName(*version, sizeWord), frames);
  // The video is deleted only now because each extraction reads it from disk.
  co_await platform::runInBackground([videoPath] {
    std::error_code ignored;
    fs::remove(videoPath, ignored);
  });
  co_return frames;
}

}  // namespace orvane::weather
