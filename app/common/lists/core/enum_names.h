#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::common::inline lists {

// The member of an enum whose stored name is `text`, given the names in
// member order; none for a none text or a name that is no member.
template <typename Enum, std::size_t N>
std::optional<Enum> enumByName(const std::array<std::string_view, N>& names, const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == *text) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace orvane::common::lists
