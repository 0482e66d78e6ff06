#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::weather {

// The storage bucket that publishes the HUXt solar-wind forecast.
inline constexpr const char* kHuxtBucketUrlKey = "space_weather.huxt_bucket_url";
inline constexpr const char* kDefaultHuxtBucketUrl = "https://huxt-bucket.s3.eu-west-2.amazonaws.com";

// The still forecast dashboard and its animation on the bucket.
std::string huxtForecastImageUrl();
std::string huxtAnimationUrl();

// Encoded JPEG pictures of the animation, oldest first.
using HuxtFrameList = std::vector<std::string>;
// (frames done, frames expected): (n, n) once for a cached set, (k, 36) after
// each frame cut from a downloaded video.
using HuxtFrameProgress = std::function<void(int done, int expected)>;

// "huxt_frames" in the system temporary folder: the frame cache.
std::filesystem::path huxtFrameRoot();

// The frames of the published animation: the cached set of its current
// version when there is one (or, when the version cannot be asked, the newest
// cached set), else cut from a fresh download and cached. Empty when no frame
// could be cut (no extractor in this build, an unreadable video). Fails with
// platform::HttpError when the download fails or answers other than 200.
QCoro::Task<HuxtFrameList> loadHuxtFrames(HuxtFrameProgress progress = {});

// The JPEG picture of the local video at `timeMs`, with the frame cache's
// width limit and quality; none when the video has no picture. Fails with
// platform::VideoFrameError.
QCoro::Task<std::optional<std::string>> extractVideoFrame(std::string videoPath, int timeMs);

// The frames of the most recently written complete set under `root` whose
// name ends with `sizeWord`; none when there is none or on any error.
QCoro::Task<std::optional<HuxtFrameList>> findNewestHuxtFrameSet(std::filesystem::path root,
                                                                 std::string sizeWord);
// The frames of one set folder in file-name order; none when the folder, its
// ".done" marker or any frame is missing or unreadable.
QCoro::Task<std::optional<HuxtFrameList>> readHuxtFrameSet(std::filesystem::path folder);
// Stores `frames` as root/name and removes every other set folder. A failure
// is logged ("HUXt frame cache write failed: "), never thrown.
QCoro::Task<> writeHuxtFrameSet(std::filesystem::path root, std::string name, HuxtFrameList frames);
// Deletes the frame cache, so that the next load cuts the video again.
QCoro::Task<> clearHuxtFrameCache();

}  // namespace orvane::weather
