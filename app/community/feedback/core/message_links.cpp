/*
 * Cuts a message into plain pieces and web links in one pass from left to right. Wherever a link
 * may start, the scan looks for a prefix, runs on over URL characters, trims the end of the match
 * and requires a host in the resulting address. The index i is the scan position, and emitted
 * marks where the text not yet placed in a piece begins. Together the pieces' texts therefore
 * always reproduce the input.
 */
#include "community/feedback/core/message_links.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvane::community {
namespace {

bool isUrlCharacter(unsigned char c) {
  if (std::isalnum(c)) return true;
  static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
  return c < 0x80 && kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}

// The characters before which a link may not start: a "www." inside a word
// or an e-mail address.
bool joinsWord(unsigned char c) {
  return std::isalnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

// Only the text is lowered before comparing, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

std::size_t prefixLength(std::string_view rest) {
  for (const std::string_view prefix : {"https://", "http://", "www."}) {
    if (startsWithNoCase(rest, prefix)) return prefix.size();
  }
  return 0;
}

// Characters that end a sentence rather than a link (UTF-8).
constexpr std::array<std::string_view, 15> kTrailing = {
    ".", ",", "!", "?", ":", ";", "\u3002", "\uFF0C", "\uFF01", "\uFF1F", "\uFF1A", "\uFF1B", "\u201D", "\u2019",
    "\""};

std::string_view trimLinkEnd(std::string_view m) {
  while (!m.empty()) {
    const auto trailing = std::find_if(kTrailing.begin(), kTrailing.end(),
                                       [&](std::string_view t) { return m.ends_with(t); });
    if (trailing != kTrailing.end()) {
      m.remove_suffix(trailing->size());
    } else if (m.back() == ')' && std::ranges::count(m, '(') < std::ranges::count(m, ')')) {
      m.remove_suffix(1);
    } else if (m.back() == ']' && std::ranges::count(m, '[') < std::ranges::count(m, ']')) {
      m.remove_suffix(1);
    } else {
      break;
    }
  }
  return m;
}

// Whether `address` reads as a URI with a non-empty host: a scheme, "//",
// and an authority whose host (without user and port) is not empty; a
// bracketed host must close.
bool hasHost(std::string_view address) {
  const auto scheme = address.find("://");
  if (scheme == std::string_view::npos) return false;
  std::string_view authority = address.substr(scheme + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // Cuts at the last "@", so only what follows the user part is tested as the host.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) return false;
    // The closing bracket at index 1 means "[]", which names no host.
    return close > 1;
  }
  if (authority.find_first_of("[]") != std::string_view::npos) return false;
  return !authority.substr(0, authority.find(':')).empty();
}

}  // namespace

std::vector<MessageTextSpan> linkifyMessageText(std::string_view text) {
  std::vector<MessageTextSpan> spans;
  std::size_t emitted = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t prefix =
        (i == 0 || !joinsWord(static_cast<unsigned char>(text[i - 1]))) ? prefixLength(text.substr(i)) : 0;
    std::size_t end = i + prefix;
    while (prefix > 0 && end < text.size() && isUrlCharacter(static_cast<unsigned char>(text[end]))) ++end;
    if (prefix == 0 || end == i + prefix) {
      ++i;
      continue;
    }
    const std::string_view m = trimLinkEnd(text.substr(i, end - i));
    const std::string address = startsWithNoCase(m, "www.") ? "https://" + std::string(m) : std::string(m);
    if (hasHost(address)) {
      if (i > emitted) spans.push_back({std::string(text.substr(emitted, i - emitted)), std::nullopt});
      spans.push_back({std::string(m), address});
      emitted = i + m.size();
    }
    i = end;
  }
  if (spans.empty()) return {{std::string(text), std::nullopt}};
  if (emitted < text.size()) spans.push_back({std::string(text.substr(emitted)), std::nullopt});
  return spans;
}

}  // namespace orvane::community
