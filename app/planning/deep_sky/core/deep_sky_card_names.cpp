/*
 * Gathers an object's possible names into one list, most preferred first, then passes over it once
 * to trim them and drop repeats. The order of the pushes therefore decides both which name becomes
 * the title and which spelling of a repeated name survives.
 */
#include "planning/deep_sky/core/deep_sky_card_names.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "planning/deep_sky/core/deep_sky_names.h"

namespace orvane::planning {

namespace {

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
  // The cast matters because std::isspace is undefined for negative char values, which bytes of
  // non-ASCII text can be.
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Lower-cased without any spaces: "NGC 7000" and "ngc7000" compare equal.
std::string comparable(std::string_view text) {
  std::string key;
  for (char c : text) {
    if (c == ' ') continue;
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

}  // namespace

DeepSkyCardNames deepSkyCardNames(const std::optional<SkyNameLocale>& locale, const common::DeepSkyObject& object) {
  std::vector<std::string> candidates;
  const std::optional<std::string> commonName = deepSkyCommonName(object);
  if (const std::optional<std::string> key = deepSkyNameKey(object)) {
    const std::string localised = localizedSkyName(locale, *key, commonName ? *commonName : object.id);
    std::string_view rest = localised;
    while (true) {
      const std::size_t slash = rest.find('/');
      // Without a slash, substr takes the whole remainder and the loop ends. "A/B" yields "A" and
      // "B"; an empty piece, as in "A//B", is dropped by the later pass.
      candidates.emplace_back(rest.substr(0, slash));
      if (slash == std::string_view::npos) break;
      rest.remove_prefix(slash + 1);
    }
  }
  if (commonName) candidates.push_back(*commonName);
  candidates.push_back(deepSkyDesignation(object));
  candidates.insert(candidates.end(), object.aliases.begin(), object.aliases.end());
  candidates.push_back(object.id);

  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const std::string& candidate : candidates) {
    const std::string_view name = trimmed(candidate);
    if (name.empty() || !seen.insert(comparable(name)).second) continue;
    names.emplace_back(name);
  }
  DeepSkyCardNames result;
  // An object with no usable name gives an empty title and no aliases; front() below needs at
  // least one name.
  if (names.empty()) return result;
  result.title = names.front();
  result.aliases.assign(names.begin() + 1, names.end());
  return result;
}

}  // namespace orvane::planning
