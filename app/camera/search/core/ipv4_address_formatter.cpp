#include "camera/search/core/ipv4_address_formatter.h"

#include <optional>
#include <string_view>
#include <vector>

namespace orvane::camera {

namespace {

constexpr std::string_view kHomePrefix = "192.168.";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isOctet(std::string_view digits) {
  if (digits.empty() || digits.size() > 3) return false;
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value <= 255;
}

// Every way of cutting `digits` into `groups` octets of one to three digits,
// stopping once a second one is found; the groups of the only one.
std::optional<std::string> onlyOctetSplit(std::string_view digits, int groups) {
  int found = 0;
  std::string only;
  std::vector<std::string_view> chosen;
  const auto search = [&](auto&& self, std::string_view rest) -> void {
    if (found > 1) return;
    if (static_cast<int>(chosen.size()) == groups) {
      if (!rest.empty()) return;
      if (++found == 1) {
        only.clear();
        for (std::size_t i = 0; i < chosen.size(); ++i) only += (i ? "." : "") + std::string(chosen[i]);
      }
      return;
    }
    for (std::size_t length = 1; length <= 3 && length <= rest.size(); ++length) {
      if (!isOctet(rest.substr(0, length))) continue;
      chosen.push_back(rest.substr(0, length));
      self(self, rest.substr(length));
      chosen.pop_back();
    }
  };
  search(search, digits);
  if (found != 1) return std::nullopt;
  return only;
}

std::string formatGroups(std::string_view rest, int groups) {
  if (rest.find('.') == std::string_view::npos) {
    if (rest.size() <= 3) return std::string(rest);
    return onlyOctetSplit(rest, groups).value_or(std::string(rest));
  }
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = rest.find('.', start);
    if (static_cast<int>(pieces.size()) < groups) {
      std::string piece;
      for (const char c : rest.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)) {
        if (isDigit(c) && piece.size() < 3) piece += c;
      }
      pieces.push_back(std::move(piece));
    }
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) joined += (i ? "." : "") + pieces[i];
  if (rest.back() == '.' && static_cast<int>(pieces.size()) < groups && (joined.empty() || joined.back() != '.')) {
    joined += '.';
  }
  return joined;
}

}  // namespace

TextEntryEdit Ipv4AddressFormatter::format(const TextEntryEdit& edited) const {
  std::string kept;
  for (const char c : edited.text) {
    if (isDigit(c) || c == '.') kept += c;
  }
  std::string text;
  if (kept.empty()) {
    text = kept;
  } else if (kept == "192.168") {
    text = kHomePrefix;
  } else if (std::string_view(kept).starts_with(kHomePrefix)) {
    text = std::string(kHomePrefix) + formatGroups(std::string_view(kept).substr(kHomePrefix.size()), 2);
  } else {
    text = formatGroups(kept, 4);
  }
  return {text, text.size()};
}

}  // namespace orvane::camera
