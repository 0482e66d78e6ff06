#include "base/unicode_text.h"

#include <algorithm>

#include "base/unicode_tables.h"

namespace orvane::base {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kCapitalIWithDot = 0x0130;

// Reads the code point at `at` and moves past it; a byte that does not start a
// well-formed sequence reads as U+FFFD and is skipped alone.
char32_t readCodePoint(std::string_view text, std::size_t& at, bool& valid) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  valid = true;
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // Sequence length, payload bits of the lead byte and the smallest value
  // that needs this length (anything below is an overlong form).
  struct Form {
    std::size_t length;
    unsigned char mask;
    char32_t minimum;
  };
  Form form{0, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) {
    form = {2, 0x1F, 0x80};
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    form = {3, 0x0F, 0x800};
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    form = {4, 0x07, 0x10000};
  }
  const std::size_t length = form.length;
  const char32_t minimum = form.minimum;
  char32_t value = lead & form.mask;
  if (length == 0 || at + length > text.size()) {
    valid = false;
    ++at;
    return kReplacement;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) {
      valid = false;
      ++at;
      return kReplacement;
    }
    value = (value << 6) | (next & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    valid = false;
    ++at;
    return kReplacement;
  }
  at += length;
  return value;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  bool valid = true;
  for (std::size_t at = 0; at < text.size();) {
    readCodePoint(text, at, valid);
    if (!valid) return false;
  }
  return true;
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  bool valid = true;
  for (std::size_t at = 0; at < text.size();) out.push_back(readCodePoint(text, at, valid));
  return out;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacement;
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

bool isLetterOrNumber(char32_t codePoint) {
  const auto ranges = unicode_tables::letterOrNumberRanges();
  // The first range that ends at or after the code point.
  const auto found = std::lower_bound(ranges.begin(), ranges.end(), codePoint,
                                      [](const unicode_tables::CodePointRange& range, char32_t value) {
                                        return range.last < value;
                                      });
  return found != ranges.end() && found->first <= codePoint;
}

char32_t lowerCaseCodePoint(char32_t codePoint) {
  if (codePoint < 0x80) return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + 32 : codePoint;
  const auto runs = unicode_tables::lowerCaseRuns();
  const auto found = std::lower_bound(
      runs.begin(), runs.end(), codePoint,
      [](const unicode_tables::LowerCaseRun& run, char32_t value) { return run.last < value; });
  if (found == runs.end() || found->first > codePoint || (codePoint - found->first) % found->step != 0) {
    return codePoint;
  }
  return static_cast<char32_t>(static_cast<long>(codePoint) + found->offset);
}

std::string lowerCaseText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool valid = true;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t codePoint = readCodePoint(text, at, valid);
    if (codePoint < 0x80) {
      out.push_back(static_cast<char>(lowerCaseCodePoint(codePoint)));
    } else if (codePoint == kCapitalIWithDot) {
      out += "i\u0307";
    } else if (!valid) {
      appendUtf8(out, kReplacement);
    } else {
      const char32_t lower = lowerCaseCodePoint(codePoint);
      if (lower == codePoint) {
        out.append(text.substr(start, at - start));
      } else {
        appendUtf8(out, lower);
      }
    }
  }
  return out;
}

std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  bool valid = true;
  for (std::size_t at = 0; at < text.size();) units += readCodePoint(text, at, valid) >= 0x10000 ? 2 : 1;
  return units;
}

std::optional<char32_t> codePointBefore(std::string_view text, std::size_t offset) {
  if (offset == 0 || offset > text.size()) return std::nullopt;
  // Back over continuation bytes to the lead byte, at most three.
  std::size_t start = offset - 1;
  while (start > 0 && offset - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  std::size_t at = start;
  bool valid = true;
  const char32_t codePoint = readCodePoint(text, at, valid);
  return at == offset ? codePoint : kReplacement;
}

}  // namespace orvane::base
