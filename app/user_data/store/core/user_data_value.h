#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace orvane::user_data {

// One SQL value of the user-data store, as bound to a statement or read from
// a result column: NULL, an integer, a real or a text.
using UserDataValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

}  // namespace orvane::user_data
