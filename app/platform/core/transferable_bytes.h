#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace orvane::platform {

// Bytes that travel inside a worker message: the buffer moves with the
// message from thread to thread and is never copied on the way.
nlohmann::json transferableBytes(std::vector<std::uint8_t> bytes);

// Takes the bytes out of a message item made by transferableBytes, leaving
// the item empty; none when the item holds no such bytes.
std::optional<std::vector<std::uint8_t>> materializeTileBytes(nlohmann::json& item);

}  // namespace orvane::platform
