/*
 * Turns one ranked constellation into the strings and chips that a list row shows, and builds two
 * further texts for the night, its start and the Moon's lit share. Instants arrive as milliseconds
 * since the epoch, are read in the selected time zone and then go through the common formatters.
 * Nothing is kept between calls, so a change of language, clock format or zone shows once the
 * caller builds the rows again.
 */
#include "planning/deep_sky/ui/constellation_rows.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "base/number_text.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "planning/deep_sky/core/format_decimal_trimmed.h"

namespace orvane::planning {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

// The clock time of an instant in the display zone, in the user's clock format.
std::string clockText(const common::FormatContext& context, std::int64_t ms) {
  const base::ZonedDateTime shown = platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(ms));
  // The zone's wall-clock fields are repacked as if they were UTC, so the formatter prints them
  // without another shift. In a zone two hours ahead, an instant at 19:30 UTC reads 21:30 there
  // and is passed on as 21:30 UTC. Fractions of a second are dropped.
  const base::DateTime reading =
      base::DateTime::utc(shown.year(), shown.month(), shown.day(), shown.hour(), shown.minute(), shown.second());
  return common::formatClockTime(context, reading);
}

}  // namespace

ConstellationRow constellationRow(const common::AppLocalizations& messages, const common::FormatContext& format,
                                  const std::optional<SkyNameLocale>& locale, const RankedConstellation& ranked) {
  const common::ConstellationEntry& entry = ranked.entry;
  const TargetTimeSample& best = ranked.ranking.best;
  // Without a message key both titles fall back to the catalogue's English name, so a row still
  // gets a title.
  const std::optional<std::string> key = constellationMessageKey(entry.abbreviation);
  ConstellationRow row;
  row.key = entry.abbreviation;
  row.englishName = entry.name;
  row.title = text(key ? constellationTitleWithTranslation(locale, *key, entry.name) : entry.name);
  row.shortTitle = text(key ? localizedSkyName(locale, *key, entry.name) : entry.name);
  row.subtitleParts = {
      text(messages.message("title_constellations")),
      text(messages.formatMessage("night_deep_sky_mag_value", {{"mag", base::fixedTextTiesAway(entry.magnitude, 2)}})),
  };
  // Both tests are strict and use the unrounded values: a Moon at altitude 10 and 44.9° away gives
  // the caution colour, while exactly 45° away or exactly on the horizon stays dim.
  const bool moonNear = best.moonAltitude > 0 && best.moonSeparation < 45;
  row.chips = {
      {"schedule", text(clockText(format, best.timeMs)), SummaryChipColour::statusGood},
      {"height",
       text(messages.formatMessage("night_deep_sky_alt_value", {{"alt", formatDecimalTrimmed(best.altitude, 0)}})),
       SummaryChipColour::dimText},
      {"nightlight",
       text(messages.formatMessage("night_deep_sky_moon_sep", {{"sep", formatDecimalTrimmed(best.moonSeparation, 0)}})),
       moonNear ? SummaryChipColour::statusCaution : SummaryChipColour::dimText},
  };
  row.ranking = ranked.ranking;
  return row;
}

QString nightStartSubtitle(const QWidget* view, const common::AppLocalizations& messages, std::int64_t darkStartMs) {
  const base::ZonedDateTime zoned =
      platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(darkStartMs));
  const base::DateTime reading =
      base::DateTime::utc(zoned.year(), zoned.month(), zoned.day(), zoned.hour(), zoned.minute(), zoned.second());
  const common::FormatContext context = common::formatContextOf(view);
  return text(messages.formatMessage(
      "planets_subtitle",
      {{"date", common::formatShortMonthDay(context, reading) + " " + common::formatClockTime(context, reading)}}));
}

QString moonLitText(const common::AppLocalizations& messages, double illuminatedFraction) {
  // The fraction runs from 0 to 1, so 0.42 becomes 42 before the message adds its wording.
  return text(messages.message("body_moon")) + " " +
         text(messages.formatMessage("night_deep_sky_moon_lit",
                                     {{"pct", base::roundedText(illuminatedFraction * 100)}}));
}

}  // namespace orvane::planning
