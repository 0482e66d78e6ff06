// The description of a catalogue entry in a language, and the extra
// built-in source options the data-source page lists.
#include "aerospace/aircraft/core/catalogue_entry_description.h"

#include <gtest/gtest.h>

#include "aerospace/aircraft/core/airplane_source_option.h"

namespace orvane::aerospace {
namespace {

// The descriptions are the part under test; the id and URL are just filler.
user_data::AircraftSourceCatalogEntry withDescriptions(std::map<std::string, std::string> description) {
  user_data::AircraftSourceCatalogEntry entry;
  entry.sourceId = "s";
  entry.urlTemplate = "https://feed.example";
  entry.description = std::move(description);
  return entry;
}

TEST(CatalogueEntryDescription, FallsBackFromCountryToLanguageToEnglishToFirst) {
  const auto frEn = withDescriptions({{"fr", "Flux"}, {"en", "Feed"}});
  EXPECT_EQ(catalogueEntryDescription(frEn, "de"), "Feed");
  // There is no "fr_CA" text, so the lookup drops the country and finds "fr". Only when the
  // language is missing too does it go on to English, and then to the first text there is.
  EXPECT_EQ(catalogueEntryDescription(frEn, "fr", "CA"), "Flux");
  EXPECT_EQ(catalogueEntryDescription(withDescriptions({{"fr", "Flux"}}), "de"), "Flux");
  // An entry without descriptions gives empty text, not an error.
  EXPECT_EQ(catalogueEntryDescription(withDescriptions({}), "de"), "");
  const auto zh = withDescriptions({{"zh", "简"}, {"zh_Hant", "繁"}, {"en", "Feed"}});
  // The second argument is joined to the language with an underscore, so a script works as well as
  // a country: "zh_Hant".
  EXPECT_EQ(catalogueEntryDescription(zh, "zh", "Hant"), "繁");
  EXPECT_EQ(catalogueEntryDescription(zh, "zh", "TW"), "简");  // no "zh_TW" description
  EXPECT_EQ(catalogueEntryDescription(zh, "zh"), "简");
}

TEST(CatalogueEntryDescription, AppLanguageUsesTraditionalScriptAndCurrentCodes) {
  const auto entry = withDescriptions({{"zh", "简"}, {"zh_Hant", "繁"}, {"he", "עדכון"}, {"en", "Feed"}});
  EXPECT_EQ(catalogueEntryDescriptionForLocale(entry, "zh", "Hant"), "繁");
  // No script is given here. Taiwan, Hong Kong and Macau imply the traditional one, whereas the
  // plain lookup above gives the simplified text for "TW".
  for (const char* region : {"TW", "HK", "MO"}) EXPECT_EQ(catalogueEntryDescriptionForLocale(entry, "zh", "", region), "繁");
  EXPECT_EQ(catalogueEntryDescriptionForLocale(entry, "zh", "", "CN"), "简");
  // "iw" is the old code for Hebrew and has to be turned into "he" to find the text.
  EXPECT_EQ(catalogueEntryDescriptionForLocale(entry, "iw"), "עדכון");
  EXPECT_EQ(catalogueEntryDescriptionForLocale(entry, "ja"), "Feed");
}

TEST(OfferedExtraSourceOptions, NetworkAndFlightRadarInOrderWithoutTheRadio) {
  // The order matters, as the vectors are compared element by element. The radio option is not
  // offered here, yet it still maps to its kind below.
  EXPECT_EQ(offeredExtraSourceOptions(),
            (std::vector<AirplaneSourceOption>{AirplaneSourceOption::adsbNetwork, AirplaneSourceOption::fr24}));
  EXPECT_EQ(airplaneSourceOptionKind(AirplaneSourceOption::adsbNetwork), AircraftSourceKind::adsbNetwork);
  EXPECT_EQ(airplaneSourceOptionKind(AirplaneSourceOption::fr24), AircraftSourceKind::fr24);
  EXPECT_EQ(airplaneSourceOptionKind(AirplaneSourceOption::rtlSdr), AircraftSourceKind::rtlSdr);
}

}  // namespace
}  // namespace orvane::aerospace
