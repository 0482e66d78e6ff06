#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::camera {

// One block of an EOS_GetViewFinderData data phase, for diagnostics.
struct CanonLiveViewBlock {
  std::vector<std::uint8_t> head;  // the first at most 32 payload bytes
  std::size_t length = 0;          // the whole payload length
  std::uint32_t type = 0;
};

// The JPEG of a viewfinder data phase: the payload of its first block of
// type 1, 9 or 11; none when it has no such block.
std::optional<std::vector<std::uint8_t>> findCanonLiveViewJpeg(const std::vector<std::uint8_t>& data);

// Every block of a viewfinder data phase, in order.
std::vector<CanonLiveViewBlock> listCanonLiveViewBlocks(const std::vector<std::uint8_t>& data);

// Whether the live-view loop leaves a block of this type out of its block
// log (types 2, 0x12 and 0x16 come with every frame).
bool isRoutineCanonLiveViewBlock(std::uint32_t type);

}  // namespace orvane::camera
