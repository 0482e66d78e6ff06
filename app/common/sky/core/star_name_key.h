#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::common::inline sky {

// The sky-name key of one of the 140 named bright stars: "star_" and the name
// in lower case with every run of other characters than letters and digits
// replaced by "_" ("Cor Caroli" gives "star_cor_caroli"); none for any other name.
std::optional<std::string> starNameKey(std::string_view name);

}  // namespace orvane::common::inline sky
