/*
 * Turns the guide's JSON into entries and answers questions about them: which asset to read, which
 * sections exist, what matches a search and which symbol a section gets. Entries go from
 * parseFeatureGuide to filterFeatureGuide, which builds a search text for each entry not yet ruled
 * out and looks for the query's words in it. Both sides are lower-cased by the same ASCII-only
 * helper, so they stay comparable. The functions keep no state between calls.
 */
#include "user_data/views/core/feature_guide.h"

#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::user_data {

namespace {

std::string trimmed(std::string_view text) {
  // A plain comparison, unlike std::isspace, does not depend on the locale and is defined for the
  // negative char values that UTF-8 bytes can give.
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

// A member that is a string with something left after trimming.
std::optional<std::string> textMember(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  std::string text = trimmed(found->get_ref<const std::string&>());
  if (text.empty()) return std::nullopt;
  return text;
}

std::vector<std::string> keywordsOf(const nlohmann::json& entry) {
  std::vector<std::string> keywords;
  const auto found = entry.find("keywords");
  if (found == entry.end() || !found->is_array()) return keywords;
  for (const nlohmann::json& item : *found) {
    // An item of another type, or one of blanks only, is dropped by itself; the other keywords
    // stay.
    if (!item.is_string()) continue;
    std::string word = trimmed(item.get_ref<const std::string&>());
    if (!word.empty()) keywords.push_back(std::move(word));
  }
  return keywords;
}

std::string lowerAscii(std::string text) {
  for (char& c : text) {
    // Only A to Z change. The bytes of multi-byte UTF-8 characters all lie above 127, so Chinese
    // text passes through intact.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> result;
  std::string current;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      if (!current.empty()) result.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it is cleared before the next word
      // begins. The empty test above keeps runs of blanks from yielding empty words.
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) result.push_back(std::move(current));
  return result;
}

}  // namespace

std::vector<FeatureFinderEntry> parseFeatureGuide(std::string_view json) {
  nlohmann::json document;
  try {
    document = base::parseJson(json);
  } catch (const nlohmann::json::parse_error& error) {
    throw FeatureGuideDecodeError(std::string("feature guide is not JSON: ") + error.what());
  }
  std::vector<FeatureFinderEntry> entries;
  if (!document.is_object()) return entries;
  const auto sections = document.find("sections");
  if (sections == document.end() || !sections->is_array()) return entries;
  for (const nlohmann::json& section : *sections) {
    if (!section.is_object()) continue;
    const std::optional<std::string> sectionTitle = textMember(section, "title");
    const auto items = section.find("entries");
    if (!sectionTitle || items == section.end() || !items->is_array()) continue;
    for (const nlohmann::json& item : *items) {
      if (!item.is_object()) continue;
      std::optional<std::string> oldPath = textMember(item, "old");
      std::optional<std::string> newPath = textMember(item, "new");
      if (!oldPath || !newPath) continue;
      FeatureFinderEntry entry;
      // Copies the old path, so it has to come before oldPath is moved from below.
      entry.title = textMember(item, "title").value_or(*oldPath);
      entry.section = *sectionTitle;
      entry.oldPath = std::move(*oldPath);
      entry.newPath = std::move(*newPath);
      entry.note = textMember(item, "note").value_or("");
      entry.keywords = keywordsOf(item);
      // Stays empty for a missing or blank id; filterFeatureGuide then does not ask about
      // availability.
      entry.featureId = textMember(item, "feature");
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

std::string featureGuideAssetPath(std::string_view languageCode) {
  // Without a separator find_first_of gives npos and substr keeps the whole code. "zh-Hant" and
  // "ZH_tw" both become "zh"; "zho" does not and gets the English guide.
  const std::string language = lowerAscii(std::string(languageCode.substr(0, languageCode.find_first_of("-_"))));
  return language == "zh" ? "assets/pro_migration/zh.json" : "assets/pro_migration/en.json";
}

std::vector<std::string> featureGuideSections(const std::vector<FeatureFinderEntry>& entries) {
  std::vector<std::string> sections;
  for (const FeatureFinderEntry& entry : entries) {
    bool seen = false;
    for (const std::string& section : sections) seen = seen || section == entry.section;
    if (!seen) sections.push_back(entry.section);
  }
  return sections;
}

std::string featureGuideSearchText(const FeatureFinderEntry& entry) {
  std::string text = entry.title + " " + entry.section + " " + entry.oldPath + " " + entry.newPath + " " + entry.note;
  std::string keywords;
  for (const std::string& keyword : entry.keywords) {
    if (!keywords.empty()) keywords += ' ';
    keywords += keyword;
  }
  // An empty note or keyword list leaves extra blanks, which cannot affect a search because query
  // words contain none.
  return lowerAscii(text + " " + keywords);
}

std::vector<FeatureFinderEntry> filterFeatureGuide(const std::vector<FeatureFinderEntry>& entries,
                                                   const std::optional<std::string>& selectedSection,
                                                   std::string_view query,
                                                   const std::function<bool(const std::string&)>& isAvailable) {
  const std::vector<std::string> queryWords = words(lowerAscii(std::string(query)));
  std::vector<FeatureFinderEntry> visible;
  for (const FeatureFinderEntry& entry : entries) {
    // An entry bound to a feature is also hidden when isAvailable is an empty function; an entry
    // without a feature id passes.
    if (entry.featureId && !(isAvailable && isAvailable(*entry.featureId))) continue;
    if (selectedSection && *selectedSection != entry.section) continue;
    const std::string haystack = featureGuideSearchText(entry);
    bool matches = true;
    // Words match as substrings, in any order and in any of the joined fields. An empty or blank
    // query has no words, so matches stays true.
    for (const std::string& word : queryWords) matches = matches && haystack.find(word) != std::string::npos;
    if (matches) visible.push_back(entry);
  }
  return visible;
}

FeatureSectionSymbol featureSectionSymbol(std::string_view sectionTitle) {
  const std::string title = lowerAscii(std::string(sectionTitle));
  const auto has = [&title](std::initializer_list<std::string_view> needles) {
    for (std::string_view needle : needles) {
      if (title.find(needle) != std::string::npos) return true;
    }
    return false;
  };
  // The order of the rules decides when a title holds several needles: "Map View" gives map and
  // "New Menu" gives menu. The Chinese needles compare as UTF-8 bytes, which the lower-casing left
  // alone.
  if (has({"map", "地图"})) return FeatureSectionSymbol::map;
  if (has({"vr"})) return FeatureSectionSymbol::vrText;
  if (has({"view", "取景"})) return FeatureSectionSymbol::cropFrame;
  if (has({"photo", "摄影"})) return FeatureSectionSymbol::photoCamera;
  if (has({"astro", "星历", "星空"})) return FeatureSectionSymbol::sparkles;
  if (has({"menu", "菜单"})) return FeatureSectionSymbol::menu;
  if (has({"date", "日期"})) return FeatureSectionSymbol::calendarMonth;
  if (has({"new", "新增"})) return FeatureSectionSymbol::newReleases;
  return FeatureSectionSymbol::route;
}

}  // namespace orvane::user_data
