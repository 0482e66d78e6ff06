/*
 * Picks the changelog files for a locale, merges a translated one into the base and reduces single
 * lines to what a platform should show. mergeReleaseNotes cuts both texts with
 * splitReleaseNoteSections and pairs the sections by build number. The merged text can then go
 * through releaseNoteLines, and each line through releaseNoteLineText, which passes what it keeps
 * to cleanReleaseNoteText. Reading the files is left to the caller, and no call changes state that
 * a later one sees.
 */
#include "home/menu/core/release_notes_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <regex>
#include <utility>

namespace orvane::home {
namespace {

// Languages whose overlay is named by their own code. Chinese is settled before this list is
// searched, and "no" and "nn" are looked up as "nb"; an unlisted language, such as "en", reads the
// base alone.
constexpr std::array<std::string_view, 19> kOverlayLanguages{"ar", "cs", "de", "el", "es", "fr", "he",
                                                             "hu", "it", "ja", "ko", "nb", "pl", "pt",
                                                             "ru", "sk", "sv", "th", "tr"};

std::string trim(std::string_view text) {
  // The cast matters for the bytes of non-ASCII text: a plain char may be negative, and
  // std::isspace is undefined for negative values other than EOF.
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string dropLeadingSpace(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : text.substr(first);
}

// Searching resumes behind the inserted text, so a replacement containing the pattern is not
// matched again. The pattern must not be empty: an empty one is found at every position and the
// loop would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The build number of a version section ("## 2.4.0 (241)" gives "241"), or
// none for other sections and for a heading without one. Only the heading
// line is read: a number in the entries below a heading without a build must
// not pass for its build.
std::optional<std::string> sectionBuild(const std::string& section) {
  // The \D+ between version and build needs at least one non-digit, so "## 2.4.10" gives no build
  // instead of splitting its last number.
  static const std::regex heading(R"(^##\s+\d+\.\d+\.\d+\D+(\d+))");
  const std::string firstLine = section.substr(0, section.find('\n'));
  std::smatch match;
  if (!std::regex_search(firstLine, match, heading, std::regex_constants::match_continuous)) return std::nullopt;
  return match[1].str();
}

std::optional<ReleaseNotePlatform> platformOfTag(const std::string& tag) {
  static const std::map<std::string, ReleaseNotePlatform, std::less<>> platforms{
      {"ANDROID", ReleaseNotePlatform::android}, {"IOS", ReleaseNotePlatform::ios},
      {"OHOS", ReleaseNotePlatform::ohos},       {"MACOSX", ReleaseNotePlatform::macosx},
      {"WINDOW", ReleaseNotePlatform::window},   {"WEB", ReleaseNotePlatform::web}};
  const auto found = platforms.find(tag);
  if (found == platforms.end()) return std::nullopt;
  return found->second;
}

}  // namespace

std::string releaseNotesBaseAsset(const ReleaseNotesLocale& locale) {
  return locale.language == "zh" ? "changelog/CHANGELOG_zh.md" : "changelog/CHANGELOG.md";
}

std::optional<std::string> releaseNotesOverlayAsset(const ReleaseNotesLocale& locale) {
  if (locale.language == "zh") {
    // One of these marks is enough: "zh" with country "HK" and no script still gets the
    // Traditional overlay.
    const bool traditional = locale.script == "Hant" || locale.country == "TW" || locale.country == "HK" ||
                             locale.country == "MO";
    if (traditional) return "changelog/CHANGELOG_zh_Hant.md";
    return std::nullopt;
  }
  const std::string language = locale.language == "no" || locale.language == "nn" ? "nb" : locale.language;
  if (std::find(kOverlayLanguages.begin(), kOverlayLanguages.end(), language) == kOverlayLanguages.end()) {
    return std::nullopt;
  }
  return "changelog/CHANGELOG_" + language + ".md";
}

std::vector<std::string> splitReleaseNoteSections(std::string_view text) {
  std::vector<std::string> sections;
  std::string buffer;
  std::size_t start = 0;
  // The start may equal the size: a text ending in a newline yields a last empty line, and an
  // empty text yields the single section "\n".
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    // A heading closes the section gathered so far, unless the text opens with it and nothing is
    // gathered yet. "a\n## 1.0.0\nb" gives "a\n" and "## 1.0.0\nb\n".
    if (line.starts_with("## ") && !buffer.empty()) sections.push_back(std::exchange(buffer, {}));
    buffer.append(line).push_back('\n');
    if (end == text.size()) break;
    start = end + 1;
  }
  if (!buffer.empty()) sections.push_back(std::move(buffer));
  return sections;
}

std::string mergeReleaseNotes(std::string_view base, std::string_view overlay) {
  std::map<std::string, std::string> translated;
  for (std::string& section : splitReleaseNoteSections(overlay)) {
    if (const auto build = sectionBuild(section)) translated[*build] = std::move(section);
  }
  if (translated.empty()) return std::string(base);
  std::string merged;
  for (const std::string& section : splitReleaseNoteSections(base)) {
    const auto build = sectionBuild(section);
    // A base section without a build number, such as the text before the first heading, has no key
    // to look up and stays in the base language.
    const auto replacement = build ? translated.find(*build) : translated.end();
    const std::string& chosen = replacement != translated.end() ? replacement->second : section;
    if (!chosen.empty()) merged += chosen;
  }
  return merged;
}

std::optional<std::string> releaseNoteLineText(std::string_view rawLine, ReleaseNotePlatform platform, bool apkBuild) {
  std::string line = trim(rawLine);
  if (line.empty() || line.starts_with('#') || line == "---") return std::nullopt;
  if (line.starts_with("- ")) line = dropLeadingSpace(line.substr(2));

  static const std::regex tagged(R"(^\(([^)]+)\)\s*(.*)$)");
  std::smatch match;
  if (!std::regex_match(line, match, tagged)) return cleanReleaseNoteText(line);
  const std::string tags = match[1].str();
  const std::string rest = dropLeadingSpace(match[2].str());

  // Platforms and channels are gathered apart because either can keep the line: in an Android
  // direct download "(APK|IOS)" is kept by its channel, while "(PLAY|IOS)" is hidden.
  std::vector<ReleaseNotePlatform> platforms;
  bool storeTag = false;
  bool storeMatch = false;
  std::size_t from = 0;
  while (from <= tags.size()) {
    const std::size_t bar = std::min(tags.find('|', from), tags.size());
    const std::string tag = upper(trim(std::string_view(tags).substr(from, bar - from)));
    if (tag == "PLAY" || tag == "APK") {
      storeTag = true;
      if (platform == ReleaseNotePlatform::android && (tag == "APK") == apkBuild) storeMatch = true;
    } else if (tag == "AR") {
      platforms.insert(platforms.end(),
                       {ReleaseNotePlatform::android, ReleaseNotePlatform::ios, ReleaseNotePlatform::ohos});
    } else if (const auto named = platformOfTag(tag)) {
      platforms.push_back(*named);
    } else {
      return cleanReleaseNoteText(line);  // not a tag list: the line as it stands
    }
    if (bar == tags.size()) break;
    from = bar + 1;
  }
  if (storeMatch) return cleanReleaseNoteText(rest);
  if (platforms.empty()) {
    // With channel tags alone and no match, the line is hidden; "(APK)" is therefore hidden on iOS
    // too.
    if (storeTag) return std::nullopt;
    return cleanReleaseNoteText(line);
  }
  if (std::find(platforms.begin(), platforms.end(), platform) == platforms.end()) return std::nullopt;
  return cleanReleaseNoteText(rest);
}

std::string cleanReleaseNoteText(std::string text) {
  // The asterisks go first, so that "_(**HarmonyOS**)_" is also recognised by the second step.
  replaceAll(text, "**", "");
  replaceAll(text, "_(HarmonyOS)_", "(HarmonyOS)");
  return text;
}

std::vector<std::string> releaseNoteLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::exchange(current, {}));
      // The LF of a CR LF pair is skipped, or each such line end would add an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current.push_back(c);
    }
  }
  // The rest after the last line end is added even when empty, so a closing newline gives a last
  // empty string.
  lines.push_back(std::move(current));
  return lines;
}

}  // namespace orvane::home
