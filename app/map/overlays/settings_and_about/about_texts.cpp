/*
 * Tells whether a locale's language is on the list of community translations, and keeps the extra
 * licence entries for the about texts. The entries live in one process-wide registry that stays
 * empty until registerArtworkLicenceOnce() has run.
 */
#include "map/overlays/settings_and_about/about_texts.h"

#include <QFile>
#include <algorithm>
#include <array>

#include "platform/core/log.h"

namespace orvane::map {

namespace {

constexpr const char* kArtworkLicence = ":/assets/sky/constellation_art_LICENSE.txt";

struct LicenceRegistry {
  std::vector<LicenceEntry> entries;
  bool artworkRegistered = false;
};

LicenceRegistry& registry() {
  static LicenceRegistry instance;
  return instance;
}

// The current code of a language code that ISO 639 replaced.
std::string canonicalLanguage(std::string language) {
  static const std::array<std::pair<const char*, const char*>, 4> kReplaced{
      {{"iw", "he"}, {"in", "id"}, {"ji", "yi"}, {"jw", "jv"}}};
  for (const auto& [old, current] : kReplaced) {
    if (language == old) return current;
  }
  return language;
}

}  // namespace

bool isCommunityTranslatedLanguage(std::string_view localeName) {
  // Keeps the part before the first "_" or "-", or the whole name if there is none: "de_AT" gives
  // "de", and "iw_IL" gives "iw", which then becomes "he".
  std::string language(localeName.substr(0, localeName.find_first_of("_-")));
  std::transform(language.begin(), language.end(), language.begin(), [](unsigned char c) { return std::tolower(c); });
  language = canonicalLanguage(language);
  static const std::array<const char*, 9> kCommunity{"ca", "de", "es", "fr", "it", "ko", "nl", "pl", "ru"};
  // A prefix test, so a longer code such as "deu" matches "de".
  return std::any_of(kCommunity.begin(), kCommunity.end(),
                     [&](const char* code) { return language.rfind(code, 0) == 0; });
}

// Refers to the live list: a later registration or reset changes it and can invalidate iterators
// into it.
const std::vector<LicenceEntry>& extraLicenceEntries() { return registry().entries; }

void registerArtworkLicenceOnce() {
  LicenceRegistry& state = registry();
  if (state.artworkRegistered) return;
  // Set before the file is opened, so a missing licence is logged once and not tried again.
  state.artworkRegistered = true;
  QFile file(QString::fromLatin1(kArtworkLicence));
  if (!file.open(QIODevice::ReadOnly)) {
    platform::logLine(std::string("[about] the constellation artwork licence is not packaged: ") + kArtworkLicence);
    return;
  }
  state.entries.push_back({"Constellation artwork", file.readAll().toStdString()});
}

void resetLicenceEntriesForTesting() { registry() = LicenceRegistry{}; }

}  // namespace orvane::map
