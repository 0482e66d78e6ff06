#pragma once

#include <nlohmann/json.hpp>

namespace orvane::common {

using BackendJson = nlohmann::ordered_json;
// using Commented = nlohmann::json; is no alias

}  // namespace orvane::common
