// Fuzzes the reader of the backend's landmark rows near an alignment target:
// any bytes are read or refused with a runtime_error, and every target kept
// has a name, a valid place and lies within the radius.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "common/alignment/landmark_targets.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr double kRadius = 5000;
  try {
    for (const auto& target : orvane::common::readLandmarkTargets(text, {46.0, 7.0}, kRadius)) {
      if (target.title.empty()) orvane::fuzz::finding("a landmark target without a name");
      if (!(std::abs(target.point.latitude) <= 90 && std::abs(target.point.longitude) <= 180)) {
        orvane::fuzz::finding("a landmark target off the globe");
      }
      if (!(target.distance <= kRadius)) orvane::fuzz::finding("a landmark target beyond the radius");
    }
  } catch (const std::runtime_error&) {
  }
  return 0;
}
