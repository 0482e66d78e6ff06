#pragma once

#include <nlohmann/json.hpp>

namespace orvane::base {

// Whether an error of parseJson or walkJson (base/json_parse.h) refuses a
// text for nesting deeper than kMaxJsonNesting. Such an error's byte is where
// the level beyond the limit opens (its "[" or "{", counted from 1 as
// nlohmann counts), and its reason says that the text nests too deep.
bool isJsonNestingError(const nlohmann::json::exception& error);

}  // namespace orvane::base
