#include "translation/core/message_placeholders.h"

#include <algorithm>
#include <array>

namespace orvane::translation {
namespace {

constexpr std::array<std::string_view, 8> kKeywords{"zero", "one", "two", "few", "many", "other", "plural", "select"};

bool isWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<std::string> messagePlaceholders(std::string_view text) {
  std::vector<std::string> names;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    std::size_t end = at + 1;
    while (end < text.size() && isWordCharacter(text[end])) ++end;
    if (end == at + 1) continue;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    if (std::find(kKeywords.begin(), kKeywords.end(), name) != kKeywords.end() || contains(names, name)) continue;
    names.emplace_back(name);
  }
  return names;
}

bool keepsPlaceholders(const std::vector<std::string>& english, const std::vector<std::string>& text) {
  if (english.size() != text.size()) return false;
  return std::all_of(text.begin(), text.end(), [&](const std::string& name) { return contains(english, name); });
}

std::string bracedPlaceholderList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    if (!list.empty()) list += ' ';
    list += '{' + name + '}';
  }
  return list;
}

}  // namespace orvane::translation
