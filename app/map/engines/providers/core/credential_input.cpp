#include "map/engines/providers/core/credential_input.h"

#include <algorithm>
#include <cctype>

namespace orvane::map {
namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string trimCredentialText(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string normaliseCredentialInput(std::string_view text) {
  std::string_view rest = text;
  if (!rest.empty() && (rest.front() == '?' || rest.front() == '&')) rest.remove_prefix(1);
  const std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos || equals == 0) return std::string(text);
  const std::string_view name = rest.substr(0, equals);
  const std::string_view value = rest.substr(equals + 1);
  if (!isAsciiLetter(name.front())) return std::string(text);
  if (!std::all_of(name.begin(), name.end(), [](char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '_'; })) {
    return std::string(text);
  }
  // The value may hold line breaks or spaces: only "=" and "&" end it.
  if (value.empty() || value.find_first_of("=&") != std::string_view::npos) return std::string(text);
  return std::string(value);
}

bool isPlausibleWebKey(std::string_view key) {
  if (trimCredentialText(key).empty()) return false;
  return std::none_of(key.begin(), key.end(),
                      [](char c) { return isSpace(c) || std::string_view("[]{}()<>").find(c) != std::string_view::npos; });
}

bool hasCredentialSeedShape(std::string_view text) {
  int groups = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = text.find('-', start);
    const std::string_view group = text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
    if (group.size() < 4 || group.size() > 8) return false;
    if (!std::all_of(group.begin(), group.end(), [](char c) { return isAsciiLetter(c) || isAsciiDigit(c); })) {
      return false;
    }
    ++groups;
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  return groups >= 3 && groups <= 6;
}

bool looksLikeCredentialSeed(std::string_view fieldText, std::string_view storedSeed) {
  const std::string text = trimCredentialText(fieldText);
  if (text.empty()) return false;
  const std::string seed = trimCredentialText(storedSeed);
  if (!seed.empty() && upper(text) == upper(seed)) return true;
  return hasCredentialSeedShape(text);
}

}  // namespace orvane::map
