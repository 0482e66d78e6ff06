/*
 * Pulls the JPEG and a diagnostic block list out of a viewfinder data phase, both through
 * callbacks on forEachCanonRecord, which keeps payload and length inside the data.
 */
#include "camera/drivers/core/canon_live_view_blocks.h"

#include <algorithm>

#include "camera/drivers/core/canon_event_batch.h"

namespace orvane::camera {

std::optional<std::vector<std::uint8_t>> findCanonLiveViewJpeg(const std::vector<std::uint8_t>& data) {
  std::optional<std::vector<std::uint8_t>> jpeg;
  forEachCanonRecord(data, [&](std::uint32_t type, std::size_t payload, std::size_t length) {
    // The walk cannot be stopped from here, so blocks after the first match are skipped; without
    // the jpeg test a later one would replace it.
    if (jpeg || (type != 1 && type != 9 && type != 11)) return;
    const auto start = data.begin() + static_cast<std::ptrdiff_t>(payload);
    jpeg.emplace(start, start + static_cast<std::ptrdiff_t>(length));
  });
  return jpeg;
}

std::vector<CanonLiveViewBlock> listCanonLiveViewBlocks(const std::vector<std::uint8_t>& data) {
  std::vector<CanonLiveViewBlock> blocks;
  forEachCanonRecord(data, [&](std::uint32_t type, std::size_t payload, std::size_t length) {
    const auto start = data.begin() + static_cast<std::ptrdiff_t>(payload);
    // A 5000-byte payload keeps 32 head bytes but still reports length 5000.
    const auto headLength = static_cast<std::ptrdiff_t>(std::min<std::size_t>(32, length));
    blocks.push_back({std::vector<std::uint8_t>(start, start + headLength), length, type});
  });
  return blocks;
}

bool isRoutineCanonLiveViewBlock(std::uint32_t type) { return type == 2 || type == 0x12 || type == 0x16; }

}  // namespace orvane::camera
