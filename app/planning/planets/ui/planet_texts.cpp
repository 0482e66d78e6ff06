/*
 * Turns the values of a planet row and its features into display texts, for both the row view and
 * the panel. Instants pass through displayReading(), which moves them to the selected time zone
 * before a formatter sees them. Texts with an optional time fall back to a dash or to a wording of
 * their own when there is none.
 */
#include "planning/planets/ui/planet_texts.h"

#include <cmath>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "base/number_text.h"
#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/format/value_formatters.h"
#include "common/format/view_format_context.h"

namespace orvane::planning {
namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

// The wall clock of the display zone, carried as a UTC date-time for the formatters.
base::DateTime displayReading(std::int64_t ms) {
  // The fields are read in the display zone and then relabelled as UTC, so a formatter that prints
  // the fields shows local time. With a zone two hours ahead, 22:30 UTC becomes 00:30 of the next
  // day. The result is for display only: it no longer denotes the original instant.
  const base::ZonedDateTime zoned = platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(ms));
  return base::DateTime::utc(zoned.year(), zoned.month(), zoned.day(), zoned.hour(), zoned.minute(), zoned.second());
}

// Rounds to the nearest whole number, halves away from zero: 35.5 gives "36".
std::string wholeText(double value) { return std::to_string(std::lround(value)); }

}  // namespace

QString planetClockText(const QWidget* view, const l10n::cards::Messages& texts, std::optional<std::int64_t> ms) {
  if (!ms) return text(texts.planetTimeDash());
  return text(common::formatClockTime(common::formatContextOf(view), displayReading(*ms)));
}

QString planetMonthDayText(const QWidget* view, std::int64_t ms) {
  return text(common::formatShortMonthDay(common::formatContextOf(view), displayReading(ms)));
}

QString oneDecimal(double value) { return text(base::fixedTextTiesAway(value, 1)); }

// Each kind reads just its own optional field. Absent counts and percentages show as 0, while the
// two kinds with a time switch to a separate text that needs none.
QString planetFeatureText(const QWidget* view, const l10n::cards::Messages& texts, const PlanetFeature& feature) {
  switch (feature.kind) {
    case PlanetFeatureKind::phase:
      return text(texts.planetFeaturePhase(std::to_string(feature.percent.value_or(0))));
    case PlanetFeatureKind::jupiterMoons:
      return text(texts.planetFeatureJupiterMoons(std::to_string(feature.span.value_or(0))));
    case PlanetFeatureKind::greatRedSpot:
      if (!feature.timeMs) return text(texts.planetFeatureGrsUnknown());
      return text(texts.planetFeatureGrs(planetClockText(view, texts, feature.timeMs).toStdString()));
    case PlanetFeatureKind::saturnRings:
      return text(texts.planetFeatureSaturnRings(std::to_string(feature.degrees.value_or(0))));
    case PlanetFeatureKind::brightNow:
      return text(texts.planetFeatureBright(feature.magnitude ? oneDecimal(*feature.magnitude).toStdString() : ""));
    case PlanetFeatureKind::venusPeak:
      if (!feature.timeMs) return text(texts.planetFeatureVenusPeakUnknown());
      return text(texts.planetFeatureVenusPeak(planetMonthDayText(view, *feature.timeMs).toStdString()));
  }
  // Reached only for a value outside the named kinds; the result is then a null string.
  return {};
}

// Being up now wins over `visibleLater`. The comparison is strict, so an altitude of exactly 0
// does not count as up.
PlanetStatus planetStatus(const PlanetNightRow& row) {
  if (row.altitudeNow > 0) return PlanetStatus::upNow;
  return row.visibleLater ? PlanetStatus::later : PlanetStatus::notTonight;
}

QString planetStatusText(const l10n::cards::Messages& texts, PlanetStatus status) {
  switch (status) {
    case PlanetStatus::upNow:
      return text(texts.planetStatusUp());
    case PlanetStatus::later:
      return text(texts.actionLater());
    case PlanetStatus::notTonight:
      return text(texts.planetStatusNotTonight());
  }
  return {};
}

// The compass point is taken from the unrounded azimuth, so rounding the shown number, such as
// 244.6 to 245, cannot shift it.
QString planetAltAzText(const PlanetNightRow& row) {
  return text(common::formatSignedWholeDegrees(row.altitudeNow) + ", " + wholeText(row.azimuthNow) + "° (" +
              common::compassPointAbbrev(row.azimuthNow) + ")");
}

// The altitude is shown only together with a time; without one the dash stands alone.
QString planetBestText(const QWidget* view, const l10n::cards::Messages& texts, const PlanetNightRow& row) {
  if (!row.bestTimeMs) return text(texts.planetTimeDash());
  return planetClockText(view, texts, row.bestTimeMs) + " · " + text(wholeText(row.bestAltitude)) + "°";
}

// Unlike the best moment, the peak has an optional altitude, so the time can stand without it.
QString planetPeakText(const QWidget* view, const l10n::cards::Messages& texts, const PlanetNightRow& row) {
  if (!row.peakTimeMs) return text(texts.planetTimeDash());
  QString shown = planetClockText(view, texts, row.peakTimeMs);
  if (row.peakAltitude) shown += " · " + text(wholeText(*row.peakAltitude)) + "°";
  return shown;
}

}  // namespace orvane::planning
