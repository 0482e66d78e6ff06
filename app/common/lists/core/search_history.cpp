#include "common/lists/core/search_history.h"

#include <algorithm>
#include <cctype>

namespace orvane::common::inline lists {

std::string lowerCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string trimmed(const std::string& text) {
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(text.begin(), text.end(), space);
  auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), space).base();
  return std::string(begin, end);
}

std::vector<std::string> commitSearchHistory(std::vector<std::string> history, const std::string& text,
                                             const std::function<std::string(const std::string&)>& fold) {
  const std::string entry = trimmed(text);
  if (entry.empty()) return history;
  const std::string folded = fold(entry);
  std::erase_if(history, [&](const std::string& old) { return fold(old) == folded; });
  history.insert(history.begin(), entry);
  if (history.size() > kSearchHistoryLength) history.resize(kSearchHistoryLength);
  return history;
}

}  // namespace orvane::common::lists
