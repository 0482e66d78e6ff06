#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"

namespace orvane::weather {

// One frame of an SWPC animation.
struct AnimationFrame {
  base::DateTime time{};  // valid time, UTC
  std::string url{};      // absolute address of the frame image

  friend bool operator==(const AnimationFrame&, const AnimationFrame&) = default;
};

// A frame list that is neither a JSON list nor null.
class AnimationFrameListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The scheme and host (with port) of `url`, without a trailing slash:
// "https://services.swpc.noaa.gov" of "https://services.swpc.noaa.gov/a/b".
std::string urlOrigin(std::string_view url);

// The frames of an SWPC frame list, oldest first. Null is an empty list;
// elements that are not objects, objects without a text "url" and objects
// whose time cannot be found (frameTimeOf of "url" and "time_tag") are
// passed over. A url not beginning with "http" gets `origin` in front (with
// a "/" between them when the path lacks one).
// Throws AnimationFrameListError for a document that is neither a list nor
// null.
std::vector<AnimationFrame> parseAnimationFrames(const nlohmann::json& document, std::string_view origin);

// The time of a frame: the time tag read as ISO 8601 (a blank for "T"; local
// time without a zone), else a stamp in the lower-cased URL (20240115t121530,
// then 20240115t1215, then 20240115_1215, digits not touching other digits),
// read as UTC; none without either.
std::optional<base::DateTime> frameTimeOf(std::string_view url, const std::optional<std::string>& timeTag);

// The index of the first frame nearest to `instant`; 0 for an empty list or
// when every frame is 999 days or more away.
std::size_t nearestFrameIndex(const std::vector<AnimationFrame>& frames, const base::DateTime& instant);

}  // namespace orvane::weather
