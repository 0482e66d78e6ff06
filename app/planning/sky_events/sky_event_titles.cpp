/*
 * Turns a computed sky event into the title shown to the user. The event's kind selects a message,
 * which is completed where needed with body names, an eclipse kind, the hemisphere's season or a
 * full moon name; English titles then get a capital first letter as the last step. Sentences come
 * from the cards messages but body names from the format context, so a caller must pass both in
 * the same language or a title will mix two. Nothing is cached or kept between calls.
 */
#include "planning/sky_events/sky_event_titles.h"

#include "astronomy/engine/eclipse_labels.h"
#include "astronomy/engine/full_moon_names.h"
#include "base/zoned_date_time.h"
#include "common/format/body_names.h"
#include "common/format/icu_date_text.h"
#include "planning/meteors/core/meteor_shower_names.h"

namespace orvane::planning {

namespace {

// An absent body gives an empty string, so the message is still formatted, with nothing in the
// body's place.
std::string bodyName(const common::FormatContext& format, const std::optional<std::string>& english) {
  return english ? common::localizedBodyName(format, *english) : std::string();
}

// Fills the message's "body" placeholder, which each message used with this helper has to name
// exactly so.
std::string withBody(const common::AppLocalizations& cards, std::string_view key, std::string body) {
  return cards.formatMessage(key, {{"body", std::move(body)}});
}

// Latitude 0 counts as north. The shift by two swaps opposite seasons: variant 3, the December
// solstice, is winter in the north, but at latitude -30 it becomes (3 + 2) % 4 = 1, the summer
// solstice.
std::string seasonTitle(const common::AppLocalizations& cards, int variant, double latitude) {
  // Variants count from the March equinox; in the south each season is the opposite one.
  const int season = latitude < 0 ? (variant + 2) % 4 : variant % 4;
  switch (season) {
    case 0:
      return cards.message("season_spring_equinox");
    case 1:
      return cards.message("season_summer_solstice");
    case 2:
      return cards.message("season_autumn_equinox");
    default:
      return cards.message("season_winter_solstice");
  }
}

// English tries the traditional name first and returns at once when there is one. Other languages,
// and English dates without a name, fall through to the plain full moon text, which is wrapped in
// the supermoon message when the record is flagged.
std::string fullMoonTitle(const SkyEventRecord& record, const common::AppLocalizations& cards,
                          const EphemerisZoneOverride& zone) {
  const std::string language = common::localeLanguage(cards.localeName());
  if (language == "en") {
    // Gives the zone's offset at the start of a given local date, which can differ from the offset
    // at the full moon itself when the clocks change in between. The lambda holds the zone by
    // reference, so it must not outlive this call.
    const astro::MidnightOffset midnightOffset = [&zone](const astro::LocalDate& date) {
      return zone.offsetSecondsAt(zone.instantOfWallClock({date.year, date.month, date.day}));
    };
    // The offset is taken at the event's own instant, so the date is the one on the display zone's
    // calendar: a full moon at 23:30 UTC falls on the next day at UTC+1.
    const base::ZonedDateTime when(record.timeMicroseconds, zone.offsetSecondsAt(record.timeMicroseconds));
    if (const auto name = astro::fullMoonName("en", when, midnightOffset)) return astro::englishFullMoonText(*name);
  }
  const std::string plain = cards.message("text_full_moon");
  return record.supermoon ? cards.formatMessage("full_moon_super", {{"name", plain}}) : plain;
}

// Gives the title before the English capital is applied. The switch has no default label, so a
// compiler that checks enum switches can report a kind added later without a title.
std::string untitledTitle(const SkyEventRecord& record, const common::AppLocalizations& cards,
                          const common::FormatContext& format, double latitude, const EphemerisZoneOverride& zone) {
  const astro::MessageLookup lookup = [&cards](std::string_view key) { return cards.message(key); };
  switch (record.kind) {
    case SkyEventKind::newMoon:
      return cards.message("text_new_moon");
    case SkyEventKind::firstQuarter:
      return cards.message("text_first_quarter");
    case SkyEventKind::fullMoon:
      return fullMoonTitle(record, cards, zone);
    case SkyEventKind::lastQuarter:
      return cards.message("text_last_quarter");
    case SkyEventKind::lunarEclipse:
    case SkyEventKind::solarEclipse: {
      const std::string family =
          record.kind == SkyEventKind::lunarEclipse ? cards.message("text_lunar_eclipse") : cards.message("text_solar_eclipse");
      // Without a known kind the title is the family name alone; otherwise the kind's label comes
      // first, then a space and the family.
      if (!record.eclipseKind) return family;
      return astro::eclipseKindLabel(lookup, *record.eclipseKind) + " " + family;
    }
    case SkyEventKind::equinoxSolstice:
      return seasonTitle(cards, record.variant, latitude);
    case SkyEventKind::perigee:
      return cards.message("astro_event_perigee");
    case SkyEventKind::apogee:
      return cards.message("astro_event_apogee");
    case SkyEventKind::opposition:
      return withBody(cards, "astro_event_opposition", bodyName(format, record.body));
    case SkyEventKind::greatestElongation:
      return withBody(cards, "astro_event_greatest_elongation", bodyName(format, record.body));
    case SkyEventKind::planetPerihelion:
      return withBody(cards, "astro_event_planet_perihelion", bodyName(format, record.body));
    case SkyEventKind::planetAphelion:
      return withBody(cards, "astro_event_planet_aphelion", bodyName(format, record.body));
    case SkyEventKind::planetTransit:
      return withBody(cards, "astro_event_planet_transit", bodyName(format, record.body));
    case SkyEventKind::conjunction:
      return cards.formatMessage("astro_event_conjunction", {{"a", bodyName(format, record.body)}, {"b", bodyName(format, record.secondBody)}});
    case SkyEventKind::meteorShower:
      // A record without a shower code gets an empty title, so callers have to cope with one.
      return record.showerCode ? meteorShowerName(*record.showerCode, cards.localeName()) : std::string();
    case SkyEventKind::galaxyEye:
      return cards.message("astro_event_galaxy_eye");
    case SkyEventKind::galaxyEyeWinter:
      return cards.message("astro_event_galaxy_eye_winter");
    case SkyEventKind::eyebrowMoonrise:
      return cards.message("text_crescent_moonrise");
    case SkyEventKind::eyebrowMoonset:
      return cards.message("text_crescent_moonset");
    case SkyEventKind::hornMoon:
      return cards.message("astro_event_horn_moon");
    case SkyEventKind::beltOfVenusMoonrise:
      return cards.message("astro_event_belt_of_venus_moonrise");
    case SkyEventKind::beltOfVenusMoonset:
      return cards.message("astro_event_belt_of_venus_moonset");
    case SkyEventKind::sunMoonSameTrack:
      return cards.message("astro_event_sun_moon_same_track");
    case SkyEventKind::hilal:
      return cards.message("astro_event_hilal");
    case SkyEventKind::ummAlQura:
      return cards.message("astro_event_umm_al_qura");
  }
  // Reached only when the kind holds a value outside the listed cases.
  return {};
}

// Upper-cases a leading ASCII letter; English titles begin with one.
std::string capitalised(std::string text) {
  // The explicit range check ignores the C locale and leaves UTF-8 lead bytes, digits and existing
  // capitals alone. For 'm' the sum is 109 - 97 + 65 = 77, which is 'M'.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

std::string skyEventTitle(const SkyEventRecord& record, double latitude, const common::AppLocalizations& cards,
                          const common::FormatContext& format, const EphemerisZoneOverride& zone) {
  std::string title = untitledTitle(record, cards, format, latitude, zone);
  // Runs on the finished title, so it also covers one that begins with an inserted name.
  if (common::localeLanguage(cards.localeName()) == "en") title = capitalised(std::move(title));
  return title;
}

std::string skyEventLegendText(SkyEventCategory category, const common::AppLocalizations& cards) {
  // The category supplies only a message key; the wording comes from the cards.
  return cards.message(skyEventCategoryLegendKey(category));
}

}  // namespace orvane::planning
