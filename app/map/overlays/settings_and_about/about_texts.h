#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::map {

// Whether the interface language (a locale name, "de_CH", "iw") is one of the
// languages the community translates: ca, de, es, fr, it, ko, nl, pl, ru.
// Deprecated ISO 639 codes count as their current ones ("iw" is "he").
bool isCommunityTranslatedLanguage(std::string_view localeName);

// One extra entry of the licence page.
struct LicenceEntry {
  std::string package;
  std::string text;
};

// The licence page's extra entries, in the order they were registered.
const std::vector<LicenceEntry>& extraLicenceEntries();

// Registers the constellation artwork's licence the first time it is called
// in the process (read from the packaged licence file); later calls do
// nothing. A missing file registers nothing and is logged.
void registerArtworkLicenceOnce();

// Forgets the registrations (tests).
void resetLicenceEntriesForTesting();

}  // namespace orvane::map
