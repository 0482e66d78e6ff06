#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astronomy/engine/eclipse_shadow.h"
#include "planning/sky_events/core/ephemeris_zone_override.h"

namespace orvane::planning {

// The row kinds the calendar's events view filters by; a set of them is the
// agenda filter (all twelve by default).
enum class AgendaFilterKind {
  sun,
  moon,
  milkyWay,
  planet,
  conjunction,
  meteor,
  eclipse,
  season,
  apsis,
  crescent,
  sameTrack,
  plan,
};
inline constexpr int kAgendaFilterKindCount = 12;

// The groups of calendar sky events, each with its colour and legend.
enum class SkyEventCategory {
  moon,
  eclipse,
  season,
  apsis,
  planet,
  conjunction,
  meteor,
  galaxy,
  crescent,
  sameTrack,
};
inline constexpr int kSkyEventCategoryCount = 10;

enum class SkyEventKind {
  newMoon,
  firstQuarter,
  fullMoon,
  lastQuarter,
  lunarEclipse,
  solarEclipse,
  equinoxSolstice,
  perigee,
  apogee,
  opposition,
  greatestElongation,
  planetPerihelion,
  planetAphelion,
  planetTransit,
  conjunction,
  meteorShower,
  galaxyEye,
  galaxyEyeWinter,
  eyebrowMoonrise,
  eyebrowMoonset,
  hornMoon,
  beltOfVenusMoonrise,
  beltOfVenusMoonset,
  sunMoonSameTrack,
  hilal,
  ummAlQura,
};
inline constexpr int kSkyEventKindCount = 26;

// The member's name as written above ("fullMoon"); empty outside the enum.
std::string_view skyEventKindName(SkyEventKind kind);
std::string_view skyEventCategoryName(SkyEventCategory category);
std::string_view agendaFilterKindName(AgendaFilterKind kind);
// The member of a name written as above, or none.
std::optional<AgendaFilterKind> agendaFilterKindFromName(std::string_view name);

SkyEventCategory skyEventCategoryOf(SkyEventKind kind);
// The colour of a category's icons and legend, 0xRRGGBB.
std::uint32_t skyEventCategoryColour(SkyEventCategory category);
// The viviz message key of a category's legend line ("astro_legend_moon").
std::string_view skyEventCategoryLegendKey(SkyEventCategory category);
// The home information card a pick of such an event reveals ("sun_moon",
// "planets", "meteor_showers", "milky_way"), or none.
std::optional<std::string_view> skyEventHomeCard(SkyEventKind kind);
// The agenda filter kind of a category: the same name, galaxy as milkyWay.
AgendaFilterKind agendaFilterKindOfCategory(SkyEventCategory category);

enum class ElongationSide { morning, evening };

// One sky event of the calendar. Built once by the calendar's event builder
// and never changed.
struct SkyEventRecord {
  std::int64_t timeMicroseconds = 0;  // the event's instant, microseconds since the epoch (UTC)
  SkyEventKind kind = SkyEventKind::newMoon;
  // equinoxSolstice: 0 March equinox, 1 June solstice, 2 September equinox,
  // 3 December solstice; 0 for every other kind.
  int variant = 0;
  std::optional<astro::EclipseKind> eclipseKind;  // eclipses
  // Planet events: the planet's English name; conjunctions: the first body
  // ("Moon" or a planet).
  std::optional<std::string> body;
  bool supermoon = false;    // full moons at most 360,000 km away
  bool visibleHere = false;  // solar eclipses seen at the place near the global peak
  // Perigee and apogee: km; greatest elongation: degrees; planet perihelion
  // and aphelion: AU; planet transit: arc minutes at mid-transit;
  // conjunction: degrees; meteor shower: zenithal hourly rate; galaxy eyes:
  // the altitude of the Milky Way's highest point; belt-of-Venus, horn and
  // eyebrow Moons: the percent lit; same track: the Moon's declination;
  // hilal: the Yallop zone, 0 for a and 1 for b.
  std::optional<double> value;
  std::optional<ElongationSide> elongationSide;
  std::optional<std::string> secondBody;  // conjunctions
  std::optional<std::string> showerCode;  // meteor showers
  std::optional<std::int64_t> transitStartMicroseconds;
  std::optional<std::int64_t> transitEndMicroseconds;
  // Galaxy eyes: the azimuth of the Milky Way's highest point (extra1), the
  // Moon's altitude (extra2) and azimuth (extra3), its lit fraction (extra4).
  std::optional<double> extra1, extra2, extra3, extra4;

  friend bool operator==(const SkyEventRecord&, const SkyEventRecord&) = default;
};

// Whether the calendar shows the Moon's position beside the record: not for
// seasons, the planet kinds, meteor showers and the galaxy kinds; for
// conjunctions only when one of the two bodies is the Moon.
bool calendarRecordShowsMoon(const SkyEventRecord& record);

// The integer key of a calendar day: year × 10000 + month × 100 + day.
constexpr std::int64_t dayKey(std::int64_t year, int month, int day) { return year * 10000 + month * 100 + day; }
// The day key of the record's instant read in the zone.
std::int64_t recordDayKey(const SkyEventRecord& record, const EphemerisZoneOverride& zone);

// What a worker needs to compute the calendar events of a range.
struct SkyEventRequest {
  std::int64_t rangeStartMicroseconds = 0;  // UTC, inclusive
  std::int64_t rangeEndMicroseconds = 0;    // UTC, exclusive
  double latitude = 0;                      // degrees
  double longitude = 0;                     // degrees
  EphemerisZoneOverride zone;               // the display zone the answer is read in
  double galaxyEyeMinApex = 0;              // degrees
  double galaxyEyeMaxApex = 0;              // degrees
  double nightSunAltitude = -18;            // degrees
};

// True when start <= t < end (microseconds).
constexpr bool isInRange(std::int64_t start, std::int64_t end, std::int64_t t) { return start <= t && t < end; }

}  // namespace orvane::planning
