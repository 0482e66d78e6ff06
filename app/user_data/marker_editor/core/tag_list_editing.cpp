/*
 * Cleans typed tags, offers suggestions and edits the selected and known lists in place. Adding
 * and suggesting compare tags in lower case but store them as typed after normalising, so the
 * first spelling added is the one that stays.
 */
#include "user_data/marker_editor/core/tag_list_editing.h"

#include <algorithm>
#include <cctype>

#include "base/text_trim.h"

namespace orvane::user_data {

namespace {

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool containsIgnoringCase(const std::vector<std::string>& tags, std::string_view tag) {
  const std::string lower = lowerTagText(tag);
  return std::any_of(tags.begin(), tags.end(), [&](const std::string& each) { return lowerTagText(each) == lower; });
}

}  // namespace

std::string normalizeTagText(std::string_view text) {
  std::string joined;
  joined.reserve(text.size());
  bool inBlank = false;
  for (const char raw : text) {
    // The comma turns into a blank before the blank test, so the comma and space in "a, b"
    // collapse into one blank.
    const unsigned char c = raw == ',' ? ' ' : static_cast<unsigned char>(raw);
    if (isBlank(c)) {
      if (!inBlank) joined.push_back(' ');
      inBlank = true;
    } else {
      joined.push_back(static_cast<char>(c));
      inBlank = false;
    }
  }
  return std::string(base::trimmedText(joined));
}

std::string lowerTagText(std::string_view text) {
  std::string lower(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char above 127 can be.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

void sortTagsCaseInsensitively(std::vector<std::string>& tags) {
  std::stable_sort(tags.begin(), tags.end(),
                   [](const std::string& a, const std::string& b) { return lowerTagText(a) < lowerTagText(b); });
}

std::vector<std::string> tagSuggestions(const std::vector<std::string>& known, const std::vector<std::string>& selected,
                                        std::string_view input) {
  const std::string typed = lowerTagText(base::trimmedText(input));
  std::vector<std::string> suggestions;
  for (const std::string& tag : known) {
    // Tested before each push, so the list stops at the limit and the order of the known tags
    // decides which ones make it.
    if (suggestions.size() == kMaxTagSuggestions) break;
    if (containsIgnoringCase(selected, tag)) continue;
    if (!typed.empty() && lowerTagText(tag).find(typed) == std::string::npos) continue;
    suggestions.push_back(tag);
  }
  return suggestions;
}

bool addTag(std::vector<std::string>& selected, std::vector<std::string>& known, std::string_view text) {
  const std::string tag = normalizeTagText(text);
  if (tag.empty()) return false;
  // The two lists are checked separately, since a tag can be in one and not the other. With
  // "Beach" in both, adding "beach" changes neither and still returns true.
  if (!containsIgnoringCase(selected, tag)) selected.push_back(tag);
  if (!containsIgnoringCase(known, tag)) {
    known.push_back(tag);
    sortTagsCaseInsensitively(known);
  }
  return true;
}

bool removeTag(std::vector<std::string>& selected, std::string_view tag) {
  // Unlike addTag this compares exact spelling: "beach" doesn't remove "Beach".
  const auto found = std::find(selected.begin(), selected.end(), tag);
  if (found == selected.end()) return false;
  selected.erase(found);
  return true;
}

}  // namespace orvane::user_data
