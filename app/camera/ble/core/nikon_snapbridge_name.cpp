/*
 * Tests a trimmed, upper-cased copy of the name against one pattern.
 */
#include "camera/ble/core/nikon_snapbridge_name.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>

namespace orvane::camera {

bool isSnapBridgeOnlyNikonName(std::string_view advertisedName) {
  // The last group keeps longer numbers out: "Z 8" and "Z9_1234" match, "Z 80" does not.
  static const std::regex kSnapBridgeOnly(R"(^Z[\s_]?[89](?:[\s_]|$))");
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  const auto first = std::find_if_not(advertisedName.begin(), advertisedName.end(), blank);
  // base() points one past the last non-blank character; for an empty or all-blank name `first <
  // last` is false and the empty string matches nothing.
  const auto last = std::find_if_not(advertisedName.rbegin(), advertisedName.rend(), blank).base();
  std::string name = first < last ? std::string(first, last) : std::string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return std::regex_search(name, kSnapBridgeOnly);
}

}  // namespace orvane::camera
