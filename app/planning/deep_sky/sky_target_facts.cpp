/*
 * Turns the facts of a fixed sky target into label and value rows for its card. Labels and the
 * clock format are looked up through the context object, while the current position and the
 * latitude come from the shared planning state, so the same facts can give different rows later.
 */
#include "planning/deep_sky/sky_target_facts.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/number_text.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "planning/deep_sky/core/deep_sky_coordinate_texts.h"
#include "planning/deep_sky/current_horizontal_position.h"

namespace orvane::planning {
namespace {

QString wholeAltAz(const astro::AltAz& position) {
  return QString::fromStdString(degreesTrimmed(position.altitude, 0) + "° / " + degreesTrimmed(position.azimuth, 0) +
                                "°");
}

// The clock time of an instant in the display zone, in the user's clock format.
QString clockText(const QObject* context, const base::DateTime& time) {
  const base::WallClock shown = platform::toSelectedTimeZone(time).wallClock();
  // The formatter takes an instant, so the zone's wall-clock fields are repacked as if they were
  // UTC: 20:30 UTC shown in a zone two hours ahead becomes 22:30 UTC here. The result is for
  // display only, as it no longer names the real moment.
  const base::DateTime fields =
      base::DateTime::utc(shown.year, shown.month, shown.day, shown.hour, shown.minute, shown.second, shown.millisecond);
  return QString::fromStdString(common::formatClockTime(common::formatContextOf(context), fields));
}

}  // namespace

std::vector<FactText> skyTargetFactTexts(const QObject* context, const SkyTargetFacts& facts) {
  const auto label = [context](std::string_view key) { return common::viewMessage(context, key); };
  std::vector<FactText> texts{{label("text_ra"), QString::fromStdString(formatRightAscension(facts.ra))},
                              {label("text_dec"), QString::fromStdString(formatDeclination(facts.dec))}};
  // Without a current position both rows are left out, so the list has four to seven rows and
  // callers can't rely on fixed indexes.
  if (const auto position = currentHorizontalPosition(facts.ra, facts.dec)) {
    texts.push_back({label("deep_sky_alt_az"), wholeAltAz(*position)});
    // Depends on declination and latitude alone, so unlike the row above it stays the same through
    // the night.
    texts.push_back({label("deep_sky_local_peak"),
                     QString::fromStdString(
                         degreesTrimmed(localPeakAltitude(facts.dec, common::currentLatitude()), 0) + "°")});
  }
  texts.push_back({label("deep_sky_recommended_time"), clockText(context, facts.bestPoint.time)});
  texts.push_back({label("deep_sky_best_window_point"), wholeAltAz(facts.bestPoint.position)});
  if (facts.magnitude) {
    texts.push_back({label("text_magnitude"), QString::fromStdString(base::fixedTextTiesAway(*facts.magnitude, 1))});
  }
  return texts;
}

}  // namespace orvane::planning
