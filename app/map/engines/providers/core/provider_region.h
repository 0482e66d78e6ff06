#pragma once

#include <string>
#include <string_view>

namespace orvane::map {

// Where the device seems to be, from its time-zone name; both off for a zone
// of neither region or an unknown one.
struct ProviderRegion {
  bool isChina = false;
  bool isEea = false;  // European Economic Area
};
ProviderRegion detectProviderRegion(std::string_view timeZoneName);

// The language subtag of a locale tag ("zh_Hant_TW", "he-IL"), lower-cased,
// with deprecated subtags replaced by their current values ("iw" is "he").
std::string canonicalLanguageCode(std::string_view localeTag);

// Whether the China-region providers are listed: with the region flag on, or
// when the view's language is Chinese.
bool showsChinaRegionProviders(std::string_view localeTag, bool regionIsChina);

}  // namespace orvane::map
