// Fuzzes the reading of a stored camera shortcut (parseCameraShortcut): any
// text either reads as a camera that encodes back to a text reading as the
// same camera, or as nothing; nothing may escape.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "planning/photo_calculators/camera/camera_shortcut_store.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto camera = orvane::planning::parseCameraShortcut(text);
    if (!camera) return 0;
    const auto again = orvane::planning::parseCameraShortcut(orvane::planning::encodeCameraShortcut(*camera));
    if (!again || !orvane::common::isSameCamera(*again, *camera)) {
      orvane::fuzz::finding("a shortcut does not read back after it is written");
    }
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseCameraShortcut threw: ") + error.what());
  }
  return 0;
}
