#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace orvane::platform {

// Why a frame could not be taken: no extractor in this build, or a file that
// is not a readable video. The message names the file and what was wrong.
class VideoFrameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether this build can take frames from videos (FFmpeg's libraries linked).
bool videoFrameExtractorAvailable();

// The picture of the local video `path` shown at `timeMs` milliseconds from
// its start, scaled down to at most `maxWidth` pixels wide (aspect kept, no
// height limit) and encoded as JPEG with `quality` (0-100). A time past the
// end gives the last picture. None when the video holds no picture at all.
// Blocking: call it from a background thread. Throws VideoFrameError.
std::optional<std::string> extractVideoFrameJpeg(const std::string& path, int timeMs, int maxWidth,
                                                 int quality);

}  // namespace orvane::platform
