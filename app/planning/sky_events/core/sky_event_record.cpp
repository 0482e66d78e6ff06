/*
 * Maps the sky event enums to the names, colours, legend keys, filters and home cards that go with
 * them, and answers two questions about single records. Names and category facts sit in tables
 * indexed by the enum's numeric value, so table order and enum order must change together. Kinds
 * reach their category through a switch, and the category then leads to colour, legend and filter.
 * The table lookups check their range first and return a fallback for values outside the enum.
 */
#include "planning/sky_events/core/sky_event_record.h"

#include <array>

namespace orvane::planning {

namespace {

// In the order of SkyEventKind: index 2 is "fullMoon". One name too many does not compile, but a
// missing one leaves an empty name at the end and a swapped pair goes unnoticed.
constexpr std::array<std::string_view, kSkyEventKindCount> kKindNames = {
    "newMoon",        "firstQuarter",        "fullMoon",           "lastQuarter",      "lunarEclipse",
    "solarEclipse",   "equinoxSolstice",     "perigee",            "apogee",           "opposition",
    "greatestElongation", "planetPerihelion", "planetAphelion",    "planetTransit",    "conjunction",
    "meteorShower",   "galaxyEye",           "galaxyEyeWinter",    "eyebrowMoonrise",  "eyebrowMoonset",
    "hornMoon",       "beltOfVenusMoonrise", "beltOfVenusMoonset", "sunMoonSameTrack", "hilal",
    "ummAlQura",
};

// The views point to string literals, so what the lookups return stays valid for the whole run of
// the program.
struct CategoryFacts {
  std::string_view name;
  std::uint32_t colour;
  std::string_view legendKey;
  AgendaFilterKind filter;
};

// In the order of SkyEventCategory. That order differs from AgendaFilterKind, where eclipse is 6
// and not 1, so each row names its filter instead of casting the number.
constexpr std::array<CategoryFacts, kSkyEventCategoryCount> kCategories = {{
    {"moon", 0xB9C4D0, "astro_legend_moon", AgendaFilterKind::moon},
    {"eclipse", 0xFF6B5A, "astro_legend_eclipse", AgendaFilterKind::eclipse},
    {"season", 0x5BCB7A, "astro_legend_season", AgendaFilterKind::season},
    {"apsis", 0x6FA8FF, "astro_legend_apsis", AgendaFilterKind::apsis},
    {"planet", 0xF2B33C, "astro_legend_planet", AgendaFilterKind::planet},
    {"conjunction", 0xE08CF0, "astro_legend_conjunction", AgendaFilterKind::conjunction},
    {"meteor", 0x49D4E0, "astro_legend_meteor", AgendaFilterKind::meteor},
    {"galaxy", 0x8E7CFF, "astro_legend_galaxy", AgendaFilterKind::milkyWay},
    {"crescent", 0xE6E1B8, "astro_legend_crescent", AgendaFilterKind::crescent},
    {"sameTrack", 0xFF9F6B, "astro_legend_same_track", AgendaFilterKind::sameTrack},
}};

// In the order of AgendaFilterKind, and read both ways: from number to name and, by position, from
// name to number.
constexpr std::array<std::string_view, kAgendaFilterKindCount> kFilterNames = {
    "sun", "moon", "milkyWay", "planet", "conjunction", "meteor",
    "eclipse", "season", "apsis", "crescent", "sameTrack", "plan",
};

// The signed conversion catches negative values before callers turn the category into an unsigned
// index.
bool validCategory(SkyEventCategory category) {
  const int index = static_cast<int>(category);
  return index >= 0 && index < kSkyEventCategoryCount;
}

}  // namespace

std::string_view skyEventKindName(SkyEventKind kind) {
  const int index = static_cast<int>(kind);
  if (index < 0 || index >= kSkyEventKindCount) return {};
  return kKindNames[static_cast<std::size_t>(index)];
}

std::string_view skyEventCategoryName(SkyEventCategory category) {
  return validCategory(category) ? kCategories[static_cast<std::size_t>(category)].name : std::string_view{};
}

std::string_view agendaFilterKindName(AgendaFilterKind kind) {
  const int index = static_cast<int>(kind);
  if (index < 0 || index >= kAgendaFilterKindCount) return {};
  return kFilterNames[static_cast<std::size_t>(index)];
}

std::optional<AgendaFilterKind> agendaFilterKindFromName(std::string_view name) {
  // Exact, case-sensitive match: "milkyWay" is found at index 2, while "galaxy", a category name,
  // gives none. An empty name matches nothing, since all twelve entries are filled.
  for (std::size_t i = 0; i < kFilterNames.size(); ++i) {
    if (kFilterNames[i] == name) return static_cast<AgendaFilterKind>(i);
  }
  return std::nullopt;
}

SkyEventCategory skyEventCategoryOf(SkyEventKind kind) {
  // Has no default, so a compiler that warns about unhandled enum values can point out a new kind
  // that lacks a category.
  switch (kind) {
    case SkyEventKind::newMoon:
    case SkyEventKind::firstQuarter:
    case SkyEventKind::fullMoon:
    case SkyEventKind::lastQuarter:
    case SkyEventKind::beltOfVenusMoonrise:
    case SkyEventKind::beltOfVenusMoonset:
      return SkyEventCategory::moon;
    case SkyEventKind::lunarEclipse:
    case SkyEventKind::solarEclipse:
      return SkyEventCategory::eclipse;
    case SkyEventKind::equinoxSolstice:
      return SkyEventCategory::season;
    case SkyEventKind::perigee:
    case SkyEventKind::apogee:
      return SkyEventCategory::apsis;
    case SkyEventKind::opposition:
    case SkyEventKind::greatestElongation:
    case SkyEventKind::planetPerihelion:
    case SkyEventKind::planetAphelion:
    case SkyEventKind::planetTransit:
      return SkyEventCategory::planet;
    case SkyEventKind::conjunction:
      return SkyEventCategory::conjunction;
    case SkyEventKind::meteorShower:
      return SkyEventCategory::meteor;
    case SkyEventKind::galaxyEye:
    case SkyEventKind::galaxyEyeWinter:
      return SkyEventCategory::galaxy;
    case SkyEventKind::eyebrowMoonrise:
    case SkyEventKind::eyebrowMoonset:
    case SkyEventKind::hornMoon:
    case SkyEventKind::hilal:
    case SkyEventKind::ummAlQura:
      return SkyEventCategory::crescent;
    case SkyEventKind::sunMoonSameTrack:
      return SkyEventCategory::sameTrack;
  }
  // Reached just for values outside the enum.
  return SkyEventCategory::moon;
}

std::uint32_t skyEventCategoryColour(SkyEventCategory category) {
  // A category outside the enum gets a light grey, which no table row uses.
  return validCategory(category) ? kCategories[static_cast<std::size_t>(category)].colour : 0xEEEEEE;
}

std::string_view skyEventCategoryLegendKey(SkyEventCategory category) {
  return validCategory(category) ? kCategories[static_cast<std::size_t>(category)].legendKey : std::string_view{};
}

// The card does not follow the category: hilal and hornMoon are both crescents, yet the first has
// no card and the second gives "sun_moon". Conjunctions have their own category but share the
// planets card.
std::optional<std::string_view> skyEventHomeCard(SkyEventKind kind) {
  switch (kind) {
    case SkyEventKind::lunarEclipse:
    case SkyEventKind::solarEclipse:
    case SkyEventKind::hilal:
    case SkyEventKind::ummAlQura:
      return std::nullopt;
    case SkyEventKind::opposition:
    case SkyEventKind::greatestElongation:
    case SkyEventKind::planetPerihelion:
    case SkyEventKind::planetAphelion:
    case SkyEventKind::planetTransit:
    case SkyEventKind::conjunction:
      return "planets";
    case SkyEventKind::meteorShower:
      return "meteor_showers";
    case SkyEventKind::galaxyEye:
    case SkyEventKind::galaxyEyeWinter:
      return "milky_way";
    // Takes the remaining kinds, such as Moon phases, seasons and perigees. A newly added kind
    // lands here without a compiler warning.
    default:
      return "sun_moon";
  }
}

// No category leads to the sun or plan filters. A value outside the enum counts as moon, in line
// with skyEventCategoryOf.
AgendaFilterKind agendaFilterKindOfCategory(SkyEventCategory category) {
  return validCategory(category) ? kCategories[static_cast<std::size_t>(category)].filter : AgendaFilterKind::moon;
}

bool calendarRecordShowsMoon(const SkyEventRecord& record) {
  switch (record.kind) {
    case SkyEventKind::equinoxSolstice:
    case SkyEventKind::opposition:
    case SkyEventKind::greatestElongation:
    case SkyEventKind::planetPerihelion:
    case SkyEventKind::planetAphelion:
    case SkyEventKind::planetTransit:
    case SkyEventKind::meteorShower:
    case SkyEventKind::galaxyEye:
    case SkyEventKind::galaxyEyeWinter:
      return false;
    case SkyEventKind::conjunction:
      // Comparing an unset optional with text gives false, so a conjunction without bodies counts
      // as not showing the Moon. The spelling must be exactly "Moon".
      return record.body == "Moon" || record.secondBody == "Moon";
    default:
      return true;
  }
}

std::int64_t recordDayKey(const SkyEventRecord& record, const EphemerisZoneOverride& zone) {
  // The zone decides the day: 23:30 UTC on 31 January 2025 reads 00:30 on 1 February one hour
  // ahead, which gives the key 20250201.
  const base::WallClock wall = zone.wallClockAt(record.timeMicroseconds);
  return dayKey(wall.year, static_cast<int>(wall.month), static_cast<int>(wall.day));
}

}  // namespace orvane::planning
