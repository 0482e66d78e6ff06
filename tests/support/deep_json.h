#pragma once

#include <cstddef>
#include <string>

namespace orvane::testing {

// A JSON text of arrays nested `levels` deep around a 0 ("[[0]]" is two
// levels). The default depth once overflowed the stack of every reader that
// copied, printed or compared the decoded value.
inline std::string deeplyNestedJson(std::size_t levels = 100'000) {
  return std::string(levels, '[') + "0" + std::string(levels, ']');
}

}  // namespace orvane::testing
