#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::geodata {

// What a grid's content version key is made of: a descriptor list (format
// tag, layout numbers, null for a cell without data) and views of the data
// arrays whose digests follow it, in order. The views point into the grid,
// which must outlive the descriptor.
struct DemVersionDescriptor {
  nlohmann::json descriptor = nlohmann::json::array();
  std::vector<std::span<const std::byte>> dataArrays{};
};

}  // namespace orvane::geodata
