/*
 * Pins down the fixed tables that hang on a record's kind: its category, home card, colour, legend
 * key and filter kind, and whether it shows the Moon. Most tests walk a table of cases and name
 * the failing one in the message. The last two cover half-open time ranges and the integer day
 * keys, which depend on the display zone. No ephemeris is computed, so every expected value is
 * exact.
 */
#include "planning/sky_events/core/sky_event_record.h"

#include "base/date_time.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace orvane::planning {
namespace {

// A sample of kinds rather than the whole enumeration. Eclipses have no home card, and neither do
// hilal and ummAlQura, although hornMoon shares their crescent category and does have one, so the
// card cannot be derived from the category.
TEST(SkyEventRecordKinds, EachKindHasItsCategoryAndHomeCard) {
  const struct {
    SkyEventKind kind;
    SkyEventCategory category;
    const char* card;  // nullptr: none
  } cases[] = {
      {SkyEventKind::newMoon, SkyEventCategory::moon, "sun_moon"},
      {SkyEventKind::lastQuarter, SkyEventCategory::moon, "sun_moon"},
      {SkyEventKind::lunarEclipse, SkyEventCategory::eclipse, nullptr},
      {SkyEventKind::solarEclipse, SkyEventCategory::eclipse, nullptr},
      {SkyEventKind::equinoxSolstice, SkyEventCategory::season, "sun_moon"},
      {SkyEventKind::apogee, SkyEventCategory::apsis, "sun_moon"},
      {SkyEventKind::opposition, SkyEventCategory::planet, "planets"},
      {SkyEventKind::planetTransit, SkyEventCategory::planet, "planets"},
      {SkyEventKind::conjunction, SkyEventCategory::conjunction, "planets"},
      {SkyEventKind::meteorShower, SkyEventCategory::meteor, "meteor_showers"},
      {SkyEventKind::galaxyEyeWinter, SkyEventCategory::galaxy, "milky_way"},
      {SkyEventKind::hornMoon, SkyEventCategory::crescent, "sun_moon"},
      {SkyEventKind::beltOfVenusMoonset, SkyEventCategory::moon, "sun_moon"},
      {SkyEventKind::sunMoonSameTrack, SkyEventCategory::sameTrack, "sun_moon"},
      {SkyEventKind::hilal, SkyEventCategory::crescent, nullptr},
      {SkyEventKind::ummAlQura, SkyEventCategory::crescent, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(skyEventKindName(c.kind)));
    EXPECT_EQ(skyEventCategoryOf(c.kind), c.category);
    const auto card = skyEventHomeCard(c.kind);
    if (c.card == nullptr) {
      EXPECT_FALSE(card.has_value());
    } else {
      // The fatal form is needed because the next line dereferences the optional; a missing card
      // ends the test here.
      ASSERT_TRUE(card.has_value());
      EXPECT_EQ(*card, c.card);
    }
  }
}

TEST(SkyEventRecordKinds, CategoriesHaveTheirColoursLegendsAndFilterKinds) {
  const struct {
    SkyEventCategory category;
    // Written as 0xRRGGBB, with no alpha byte.
    std::uint32_t colour;
    const char* legend;
    AgendaFilterKind filter;
  } cases[] = {
      {SkyEventCategory::moon, 0xB9C4D0, "astro_legend_moon", AgendaFilterKind::moon},
      {SkyEventCategory::eclipse, 0xFF6B5A, "astro_legend_eclipse", AgendaFilterKind::eclipse},
      {SkyEventCategory::season, 0x5BCB7A, "astro_legend_season", AgendaFilterKind::season},
      {SkyEventCategory::apsis, 0x6FA8FF, "astro_legend_apsis", AgendaFilterKind::apsis},
      {SkyEventCategory::planet, 0xF2B33C, "astro_legend_planet", AgendaFilterKind::planet},
      {SkyEventCategory::conjunction, 0xE08CF0, "astro_legend_conjunction", AgendaFilterKind::conjunction},
      {SkyEventCategory::meteor, 0x49D4E0, "astro_legend_meteor", AgendaFilterKind::meteor},
      {SkyEventCategory::galaxy, 0x8E7CFF, "astro_legend_galaxy", AgendaFilterKind::milkyWay},
      {SkyEventCategory::crescent, 0xE6E1B8, "astro_legend_crescent", AgendaFilterKind::crescent},
      {SkyEventCategory::sameTrack, 0xFF9F6B, "astro_legend_same_track", AgendaFilterKind::sameTrack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(skyEventCategoryName(c.category)));
    EXPECT_EQ(skyEventCategoryColour(c.category), c.colour);
    EXPECT_EQ(skyEventCategoryLegendKey(c.category), c.legend);
    EXPECT_EQ(agendaFilterKindOfCategory(c.category), c.filter);
  }
}

TEST(SkyEventRecordKinds, FilterKindNamesReadBackAndUnknownNamesDoNot) {
  std::set<std::string> names;
  // Casting each index relies on the enumerators running from 0 to the count without gaps. A new
  // filter kind is covered as soon as the count includes it.
  for (int i = 0; i < kAgendaFilterKindCount; ++i) {
    const auto kind = static_cast<AgendaFilterKind>(i);
    const std::string name(agendaFilterKindName(kind));
    names.insert(name);
    // The result is an optional, and an empty one never equals a kind, so an unreadable name fails
    // here too.
    EXPECT_EQ(agendaFilterKindFromName(name), kind) << name;
  }
  // The set drops duplicates, so a full count shows that no two kinds share a name.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kAgendaFilterKindCount));
  EXPECT_EQ(agendaFilterKindName(AgendaFilterKind::sameTrack), "sameTrack");
  // Names are matched with their case: "moon" is a name, "Moon" is not.
  EXPECT_FALSE(agendaFilterKindFromName("Moon").has_value());
  EXPECT_FALSE(agendaFilterKindFromName("").has_value());
  // The count itself is one past the last kind, and such a value must give an empty name.
  EXPECT_TRUE(skyEventKindName(static_cast<SkyEventKind>(kSkyEventKindCount)).empty());
}

TEST(SkyEventRecordKinds, OnlyKindsThatShowTheMoonCarryItsPosition) {
  // Bodies that are not passed keep the record's defaults.
  const auto record = [](SkyEventKind kind, const char* body = nullptr, const char* second = nullptr) {
    SkyEventRecord r;
    r.kind = kind;
    if (body) r.body = body;
    if (second) r.secondBody = second;
    return r;
  };
  const struct {
    SkyEventRecord record;
    bool shows;
  } cases[] = {
      {record(SkyEventKind::fullMoon), true},
      {record(SkyEventKind::solarEclipse), true},
      {record(SkyEventKind::hilal), true},
      {record(SkyEventKind::equinoxSolstice), false},
      {record(SkyEventKind::greatestElongation, "Venus"), false},
      {record(SkyEventKind::planetTransit, "Mercury"), false},
      {record(SkyEventKind::meteorShower), false},
      {record(SkyEventKind::galaxyEye), false},
      {record(SkyEventKind::conjunction, "Jupiter", "Saturn"), false},
      {record(SkyEventKind::conjunction, "Moon", "Venus"), true},
      {record(SkyEventKind::conjunction, "Venus", "Moon"), true},
  };
  for (const auto& c : cases) {
    // For a conjunction the bodies decide, not the kind, and the Moon counts in either place:
    // Moon–Venus and Venus–Moon both show it, Jupiter–Saturn does not.
    EXPECT_EQ(calendarRecordShowsMoon(c.record), c.shows) << skyEventKindName(c.record.kind);
  }
}

TEST(SkyEventRecordKinds, RangesIncludeTheirStartAndExcludeTheirEnd) {
  // With the end left out, an instant on the border of two adjoining ranges belongs to one of them
  // only: 20 is outside 10 to 20 but would start 20 to 30.
  EXPECT_TRUE(isInRange(10, 20, 10));
  EXPECT_TRUE(isInRange(10, 20, 19));
  EXPECT_FALSE(isInRange(10, 20, 20));
  EXPECT_FALSE(isInRange(10, 20, 9));
  // Year * 10000 + month * 100 + day, so keys sort in date order.
  EXPECT_EQ(dayKey(2025, 3, 1), 20250301);
}

TEST(SkyEventRecordKinds, DayKeysFollowTheDisplayZone) {
  SkyEventRecord record;
  record.timeMicroseconds = base::DateTime::utc(2025, 2, 28, 23, 30).microsecondsSinceEpoch();
  EphemerisZoneOverride utc;
  utc.fixedOffsetMinutes = 0;
  EphemerisZoneOverride tokyo;
  tokyo.fixedOffsetMinutes = 9 * 60;
  // 23:30 UTC is still 28 February at offset 0 but 08:30 on 1 March nine hours further east.
  EXPECT_EQ(recordDayKey(record, utc), 20250228);
  EXPECT_EQ(recordDayKey(record, tokyo), 20250301);
}

}  // namespace
}  // namespace orvane::planning
