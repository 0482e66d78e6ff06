#include "camera/sony/core/sony_log_text.h"

#include <algorithm>
#include <cstdio>

namespace orvane::camera {

namespace {

std::string joined(const std::vector<std::int64_t>& list, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) text += ' ';
    text += std::to_string(list[i]);
  }
  return text;
}

}  // namespace

std::string describeChoiceList(const std::optional<std::vector<std::int64_t>>& list) {
  if (!list) return "none";
  if (list->empty()) return "[0]";
  const std::size_t n = list->size();
  const std::string head = "[" + std::to_string(n) + "] ";
  if (n > 8) return head + joined(*list, 0, 4) + " … " + joined(*list, n - 3, n);
  return head + joined(*list, 0, n);
}

std::string hexHead(std::span<const std::uint8_t> bytes, std::size_t n) {
  std::string text;
  const std::size_t count = std::min(n, bytes.size());
  for (std::size_t i = 0; i < count; ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    if (i > 0) text += ' ';
    text += pair;
  }
  return text;
}

std::string sonyHex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace orvane::camera
