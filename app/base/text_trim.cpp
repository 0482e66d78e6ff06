#include "base/text_trim.h"

#include <array>

namespace orvane::base {
namespace {

// UTF-8 forms of the non-ASCII white-space characters.
constexpr std::array<std::string_view, 18> kWideSpaces{
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005",
    "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F"};
constexpr std::array<std::string_view, 2> kMoreWideSpaces{"\u3000", "\uFEFF"};

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length of the white-space character at the start (`atEnd` false) or end of `text`, or 0.
std::size_t spaceLength(std::string_view text, bool atEnd) {
  if (text.empty()) return 0;
  const char edge = atEnd ? text.back() : text.front();
  // Every wide space begins and ends with a byte above ASCII: an ASCII edge
  // is a space of its own or none.
  if (static_cast<unsigned char>(edge) < 0x80) return isAsciiSpace(edge) ? 1 : 0;
  const auto matches = [&](std::string_view space) {
    return atEnd ? text.ends_with(space) : text.starts_with(space);
  };
  for (const auto space : kWideSpaces) {
    if (matches(space)) return space.size();
  }
  for (const auto space : kMoreWideSpaces) {
    if (matches(space)) return space.size();
  }
  return 0;
}

}  // namespace

std::string_view trimmedText(std::string_view text) {
  while (const std::size_t n = spaceLength(text, false)) text.remove_prefix(n);
  while (const std::size_t n = spaceLength(text, true)) text.remove_suffix(n);
  return text;
}

std::string_view trimmedTextEnd(std::string_view text) {
  while (const std::size_t n = spaceLength(text, true)) text.remove_suffix(n);
  return text;
}

}  // namespace orvane::base
