// Fuzzes the OVATION animation list reader on any text: the list is read or
// refused with AuroraDataError, and every frame it keeps has an absolute URL
// in time order.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/aurora/core/aurora_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const nlohmann::json document =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (document.is_discarded()) return 0;
  std::vector<AuroraFrame> frames;
  try {
    frames = parseAuroraFrameList(document, "https://root.test");
  } catch (const AuroraDataError&) {
    return 0;
  }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (!frames[i].imageUrl.starts_with("http")) orvane::fuzz::finding("a frame URL that is not absolute");
    if (!frames[i].time.isUtc()) orvane::fuzz::finding("a frame time that is not UTC");
    if (i > 0 && frames[i].time.microsecondsSinceEpoch() < frames[i - 1].time.microsecondsSinceEpoch()) {
      orvane::fuzz::finding("frames out of order");
    }
  }
  return 0;
}
