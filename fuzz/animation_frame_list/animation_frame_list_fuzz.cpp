// Fuzzes the SWPC frame list reader on any text: the list is read or refused
// with AnimationFrameListError, sorted by time, every address absolute, and
// the nearest frame index lies inside the list. The frame time reader takes
// the same text as an address and as a time tag.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/space_weather/core/animation_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)frameTimeOf(text, std::string(text));
  const nlohmann::json document = orvane::base::parseJsonOrDiscarded(text);
  if (document.is_discarded()) return 0;
  std::vector<AnimationFrame> frames;
  try {
    frames = parseAnimationFrames(document, "https://swpc.example");
  } catch (const AnimationFrameListError&) {
    if (document.is_array() || document.is_null()) orvane::fuzz::finding("a list was refused");
    return 0;
  }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (!frames[i].url.starts_with("http")) orvane::fuzz::finding("a relative frame address");
    if (i > 0 && frames[i].time.microsecondsSinceEpoch() < frames[i - 1].time.microsecondsSinceEpoch()) {
      orvane::fuzz::finding("frames out of order");
    }
  }
  const std::size_t nearest = nearestFrameIndex(frames, orvane::base::DateTime::utc(2024, 1, 15));
  if (nearest != 0 && nearest >= frames.size()) orvane::fuzz::finding("the nearest frame lies outside the list");
  return 0;
}
