/*
 * Checks the titles and legend texts shown for sky events, in English and German. The fixture
 * holds both catalogues, their number and date formats and a fixed UTC zone, and its helpers build
 * a bare record and turn it into a title. Each test then sets just the fields its kind of event
 * depends on, such as the season variant, eclipse kind, shower code or supermoon flag.
 */
#include "planning/sky_events/sky_event_titles.h"

#include <gtest/gtest.h>

#include "base/date_time.h"
#include "common/l10n/catalogue_messages.h"
#include "l10n/generated/cards_locales.h"

namespace orvane::planning {
namespace {

class SkyEventTitles : public ::testing::Test {
 protected:
  common::CatalogueMessages english{l10n::cards::kCatalogue, l10n::cards::kTextsEn, l10n::cards::kTextsEn};
  common::CatalogueMessages german{l10n::cards::kCatalogue, l10n::cards::kTextsDe, l10n::cards::kTextsEn};
  common::FormatContext englishFormat{"en_US"};
  common::FormatContext germanFormat{"de_DE"};
  // The offset has to be set after construction, so a lambda called on the spot makes the finished
  // value.
  EphemerisZoneOverride utc = [] {
    EphemerisZoneOverride zone;
    zone.fixedOffsetMinutes = 0;
    return zone;
  }();

  static SkyEventRecord record(SkyEventKind kind, const char* body = nullptr, const char* second = nullptr) {
    SkyEventRecord r;
    r.kind = kind;
    r.timeMicroseconds = base::DateTime::utc(2025, 3, 14, 6, 55).microsecondsSinceEpoch();
    if (body) r.body = body;
    if (second) r.secondBody = second;
    return r;
  }
  // The default latitude is in the north, which matters for titles that depend on the hemisphere.
  std::string inEnglish(const SkyEventRecord& r, double latitude = 48) {
    return skyEventTitle(r, latitude, english, englishFormat, utc);
  }
  std::string inGerman(const SkyEventRecord& r, double latitude = 48) {
    return skyEventTitle(r, latitude, german, germanFormat, utc);
  }
};

TEST_F(SkyEventTitles, SeasonsSwapSouthOfTheEquator) {
  // Variants 0 to 3 are the March equinox, June solstice, September equinox and December solstice.
  // The equator counts as north: variant 2 is autumn at latitude 0 and already spring at -0.1.
  const struct {
    int variant;
    double latitude;
    const char* title;
  } cases[] = {
      {0, 48, "Spring Equinox"},  {0, -33, "Autumn Equinox"}, {1, 48, "Summer Solstice"}, {1, -33, "Winter Solstice"},
      {2, 0, "Autumn Equinox"},   {2, -0.1, "Spring Equinox"}, {3, 48, "Winter Solstice"}, {3, -33, "Summer Solstice"},
  };
  for (const auto& c : cases) {
    SkyEventRecord season = record(SkyEventKind::equinoxSolstice);
    season.variant = c.variant;
    EXPECT_EQ(inEnglish(season, c.latitude), c.title) << c.variant << " at " << c.latitude;
  }
}

TEST_F(SkyEventTitles, BodiesAreNamedInTheLanguageInTheEventsOrder) {
  EXPECT_EQ(inEnglish(record(SkyEventKind::opposition, "Mars")), "Mars at Opposition");
  // The bodies keep the order of the record, and only their names and the sentence around them
  // change with the language.
  EXPECT_EQ(inEnglish(record(SkyEventKind::conjunction, "Moon", "Venus")), "Moon–Venus Conjunction");
  EXPECT_EQ(inGerman(record(SkyEventKind::conjunction, "Moon", "Venus")), "Konjunktion Mond–Venus");
  EXPECT_EQ(inEnglish(record(SkyEventKind::planetTransit, "Mercury")), "Mercury Transit of the Sun");
  EXPECT_EQ(inGerman(record(SkyEventKind::greatestElongation, "Mercury")), "Merkur: größte Elongation");
}

TEST_F(SkyEventTitles, MoonPhasesEclipsesAndFixedTitles) {
  EXPECT_EQ(inEnglish(record(SkyEventKind::newMoon)), "New Moon");
  EXPECT_EQ(inGerman(record(SkyEventKind::newMoon)), "Neumond");
  SkyEventRecord eclipse = record(SkyEventKind::lunarEclipse);
  eclipse.eclipseKind = astro::EclipseKind::Total;
  EXPECT_EQ(inEnglish(eclipse), "Total Lunar Eclipse");
  EXPECT_EQ(inEnglish(record(SkyEventKind::hilal)), "Hilāl · New Crescent");
  EXPECT_EQ(inEnglish(record(SkyEventKind::eyebrowMoonset)), "Crescent moonset");
  EXPECT_EQ(inEnglish(record(SkyEventKind::sunMoonSameTrack)), "Sun–Moon Same Track");
  SkyEventRecord shower = record(SkyEventKind::meteorShower);
  // A shower without a code has nothing to be named by, so its title is empty.
  EXPECT_EQ(inEnglish(shower), "");
  shower.showerCode = "PER";
  EXPECT_EQ(inEnglish(shower), "Perseids");
  EXPECT_EQ(inGerman(shower), "Perseiden");
}

TEST_F(SkyEventTitles, FullMoonsTakeTheirTraditionalNameOnlyInEnglish) {
  SkyEventRecord full = record(SkyEventKind::fullMoon);
  // This local hides the fixture's catalogue of the same name; inEnglish still uses the member.
  const std::string english = inEnglish(full);
  // The name itself is left open: it must differ from the plain title and still contain "Moon".
  EXPECT_NE(english, "Full Moon");
  EXPECT_NE(english.find("Moon"), std::string::npos);
  EXPECT_EQ(inGerman(full), "Vollmond");
  // In German the flag alone changes the title, as no traditional name takes its place.
  full.supermoon = true;
  EXPECT_EQ(inGerman(full), "Super-Vollmond");
}

TEST_F(SkyEventTitles, LegendsReadTheirCategorysMessage) {
  EXPECT_EQ(skyEventLegendText(SkyEventCategory::galaxy, english), "Milky Way Eye (arch + moonrise/set)");
  EXPECT_EQ(skyEventLegendText(SkyEventCategory::sameTrack, german), "Sonne und Mond auf gleicher Bahn");
}

}  // namespace
}  // namespace orvane::planning
