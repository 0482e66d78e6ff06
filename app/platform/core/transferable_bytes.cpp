/*
 * Wraps a byte buffer as a JSON binary value and takes it out again, moving the buffer both ways.
 */
#include "platform/core/transferable_bytes.h"

#include <utility>

namespace orvane::platform {

nlohmann::json transferableBytes(std::vector<std::uint8_t> bytes) { return nlohmann::json::binary(std::move(bytes)); }

std::optional<std::vector<std::uint8_t>> materializeTileBytes(nlohmann::json& item) {
  if (!item.is_binary()) return std::nullopt;
  std::vector<std::uint8_t> bytes = std::move(static_cast<std::vector<std::uint8_t>&>(item.get_binary()));
  // With the item null, a second call returns none instead of an empty buffer.
  item = nullptr;
  return bytes;
}

}  // namespace orvane::platform
