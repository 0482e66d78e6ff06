/*
 * Joins a locale's subtags into a tag such as "zh-Hans-CN", or "en" when all are empty.
 */
#include "home/search/place_search_provider.h"

namespace orvane::home {

PlaceSearchContext placeSearchContextFor(const common::LocaleParts& locale) {
  std::string tag = locale.language;
  if (locale.script) tag += "-" + *locale.script;
  if (locale.region) tag += "-" + *locale.region;
  return {.languageTag = tag.empty() ? "en" : tag};
}

}  // namespace orvane::home
