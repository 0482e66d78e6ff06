#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::user_data {

// Query parameters as a name -> value map in the order the names first
// appear; a name given twice keeps its last value.
using QueryParameterList = std::vector<std::pair<std::string, std::string>>;

// The decoded parameters of a raw query text (without the "?"): split at "&",
// each part at its first "=", "+" read as a space, "%XX" escapes decoded.
// Empty parts are skipped.
QueryParameterList decodeQueryParameters(std::string_view rawQuery);

// The parameters encoded again as a query text: letters, digits and "-._~"
// stay, a space becomes "+", every other byte "%XX".
std::string encodeQueryParameters(const QueryParameterList& parameters);

// The decoded value of the parameter `name` in the query of `url` (the text
// after its first "?", up to any "#"); none when absent.
std::optional<std::string> urlQueryParameter(std::string_view url, std::string_view name);

}  // namespace orvane::user_data
