/*
 * Turns a landmark shot into the strings its row displays: the time at the camera, the detail line
 * and the popularity tooltip. The functions share no state; each takes what it needs as arguments
 * and returns a finished string.
 */
#include "user_data/landmark_plans/server_plan_row_texts.h"

#include <cmath>
#include <vector>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "base/number_text.h"
#include "common/format/date_formatters.h"
#include "common/format/length_formatters.h"
#include "l10n/generated/viviz_messages.h"

namespace orvane::user_data {

std::string shotTimeText(const common::AppLocalizations& messages, const common::FormatContext& format,
                         const ServerPlan& plan, const ServerPlanShot& shot, bool next) {
  // The zone comes from the camera's coordinates, so the text doesn't depend on the device's own
  // zone.
  const astro::PlaceZone zone{astro::lookupTimeZoneId(plan.cameraLat, plan.cameraLng)};
  const base::WallClock w = zone.makeZonedDateTime(shot.time.millisecondsSinceEpoch()).wallClock();
  // The formatters write a date-time's own fields: the place's reading.
  const base::DateTime reading = base::DateTime::utc(w.year, w.month, w.day, w.hour, w.minute, w.second);
  std::string text = common::formatDateWithWeekday(format, reading) + " " + common::formatTimeWithSeconds(format, reading);
  if (next) return l10n::viviz::Messages(messages).udlPlanNext(std::move(text));
  return text;
}

std::string shotDetailText(const common::AppLocalizations& messages, const ServerPlanShot& shot, double distance) {
  const l10n::viviz::Messages texts(messages);
  std::vector<std::string> parts;
  if (std::isfinite(distance)) parts.push_back(common::formatDistanceMeters(distance));
  // Quality is a fraction, so 0.87 gives "87%"; zero, negative and NaN values add no part.
  if (shot.quality > 0) parts.push_back(base::roundedText(shot.quality * 100) + "%");
  const bool moon = shot.body == ServerPlanBody::moon;
  const std::string altitude = base::fixedTextTiesAway(shot.bodyElevation, 1);
  // A body other than the Moon is written as the Sun.
  parts.push_back(moon ? texts.saveShotMoonDeg(altitude) : texts.saveShotSunDeg(altitude));
  // For a Moon shot bodyElevation is the Moon's, so the Sun's altitude follows as a part of its
  // own.
  if (moon) parts.push_back(texts.saveShotSunDeg(base::fixedTextTiesAway(shot.sunAltitude, 1)));
  std::string line;
  for (const std::string& part : parts) {
    // The separator goes before every part but the first; the altitude part is unconditional, so
    // the line is never empty.
    if (!line.empty()) line += " · ";
    line += part;
  }
  return line;
}

std::string popularBadgeTooltip(const common::AppLocalizations& messages, std::int64_t popularity) {
  return l10n::viviz::Messages(messages).udlPlanPopularSpot() + " " + std::to_string(popularity);
}

}  // namespace orvane::user_data
