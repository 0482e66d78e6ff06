#include "map/translation/core/offline_language_code.h"

#include <algorithm>
#include <cctype>

namespace orvane::map {
namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

}  // namespace

std::string baseLanguageCode(std::string_view tag) {
  const std::string text = lowered(tag);
  const std::string first = text.substr(0, text.find_first_of("-_"));
  if (first == "nb" || first == "nn") return "no";
  if (first == "iw") return "he";
  if (first == "in") return "id";
  if (first == "fil") return "tl";
  return first;
}

std::string offlineLanguageCode(std::string_view tag) {
  std::string s = lowered(tag);
  std::replace(s.begin(), s.end(), '_', '-');
  if (!s.starts_with("zh")) {
    const std::string base = baseLanguageCode(tag);
    return base == "no" ? "nb" : base;
  }
  if (s.find("hant") != std::string::npos || s.ends_with("-tw") || s.ends_with("-hk")) return "zh-Hant";
  return "zh-Hans";
}

}  // namespace orvane::map
