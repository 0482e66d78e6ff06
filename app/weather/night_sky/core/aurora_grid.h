#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/sky/core/aurora_grid_point.h"

namespace orvane::weather {

using common::AuroraGridPoint;
using AuroraGrid = std::vector<AuroraGridPoint>;

// An aurora document whose text is not JSON; the message names the source
// and what the decoder found wrong.
class AuroraDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The grid of a decoded OVATION document: the elements of its "coordinates"
// array that hold at least three numbers, each cut to its first three. None
// when the document is not an object or has no "coordinates" array; elements
// that are shorter or not all numbers are passed over.
std::optional<AuroraGrid> parseOvationGrid(const nlohmann::json& document);

// Decodes the text of an aurora document read from `source` (an address or
// "backend record <id>"). Throws AuroraDocumentError naming the source for
// text that is not JSON or nests too deep.
nlohmann::json decodeAuroraDocument(std::string_view text, std::string_view source);

}  // namespace orvane::weather
