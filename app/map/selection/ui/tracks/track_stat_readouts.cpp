/*
 * Turns a track and its statistics into readouts, which are sheet actions that paint a value where
 * an icon would stand. Times come from the track itself, while speeds, altitudes, gain and loss
 * come from the statistics, which may still be absent. The text helpers map a missing or
 * non-finite number to "--", so a readout can be shown before its value is known.
 */
#include "map/selection/ui/tracks/track_stat_readouts.h"

#include <QPainter>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/locale_helpers.h"
#include "map/selection/ui/readout_text.h"
#include "map/selection/ui/selection_messages.h"
#include "user_data/tracks/core/track_timing.h"

namespace orvane::map {
namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

// True for a track that is not a region and has a place in time; the time and speed readouts
// depend on it.
bool placedPath(const user_data::Track& track) {
  return !user_data::isRegionTrack(track) && !user_data::trackLacksTimePlacement(track);
}

}  // namespace

SheetAction statReadout(std::string id, QString label, QString value) {
  SheetAction action;
  action.icon = "info_outline";
  action.label = std::move(label);
  action.id = std::move(id);
  // The closure keeps its own copy of the value, since painting happens long after this function
  // has returned. It starts from the painter's current font and changes only the weight.
  action.iconBuilder = [value = std::move(value)](QPainter& painter, const QRectF& box, const QColor& colour) {
    QFont font = painter.font();
    font.setBold(true);
    paintReadoutText(painter, box, value, colour, font);
  };
  return action;
}

QString trackSpeedText(std::optional<double> kmh) {
  // Zero is a valid speed and is formatted; the dashes stand for an absent, infinite or NaN value.
  if (!kmh || !std::isfinite(*kmh)) return QStringLiteral("--");
  return qText(common::formatSpeed(*kmh));
}

QString trackLengthText(std::optional<double> metres) {
  if (!metres || !std::isfinite(*metres)) return QStringLiteral("--");
  return qText(common::formatDistanceMeters(*metres));
}

std::vector<SheetAction> trackStatReadouts(const QObject* context, const user_data::Track& track,
                                           const std::optional<user_data::TrackStats>& stats) {
  std::vector<SheetAction> readouts;
  const common::FormatContext format = common::formatContextOf(context);
  const auto start = user_data::resolveTrackStartTime(track);
  const auto end = user_data::resolveTrackEndTime(track);
  // Both ends must be known, so a track with just a start shows none of the three time readouts.
  if (placedPath(track) && start && end) {
    const auto clock = [&](std::int64_t ms) {
      return qText(common::formatClockTime(format, base::DateTime::fromMillisecondsSinceEpoch(ms)));
    };
    readouts.push_back(statReadout("start", selectionText(context, "text_start"), clock(*start)));
    readouts.push_back(statReadout("end", selectionText(context, "text_end"), clock(*end)));
    const std::int64_t micros = user_data::resolveTrackDurationMicroseconds(track);
    const QString duration =
        micros < 1 ? QStringLiteral("--")
                   : qText(common::formatCompactDuration(base::Duration::microseconds(micros), format.localeName,
                                                         true));
    readouts.push_back(statReadout("duration", selectionText(context, "text_duration"), duration));
  }
  // Trails show average and maximum speed, then gain and loss; other kinds show maximum speed and
  // maximum altitude. Speeds are left out for a track not placed in time.
  if (track.kind == user_data::TrackKind::trail) {
    if (placedPath(track)) {
      readouts.push_back(statReadout("avgSpeed", selectionText(context, "trk_metric_avg_speed"),
                                     trackSpeedText(stats ? stats->avgSpeed : std::nullopt)));
      readouts.push_back(statReadout("maxSpeed", selectionText(context, "trk_metric_max_speed"),
                                     trackSpeedText(stats ? stats->maxSpeed : std::nullopt)));
    }
    // Gain and loss are added only once known, so the list can grow when statistics arrive, unlike
    // the speeds, which hold their place with "--".
    if (stats && stats->gain) {
      readouts.push_back(
          statReadout("gain", selectionText(context, "trk_metric_elevation_gain"), trackLengthText(stats->gain)));
    }
    if (stats && stats->loss) {
      readouts.push_back(
          statReadout("loss", selectionText(context, "trk_metric_elevation_loss"), trackLengthText(stats->loss)));
    }
  } else {
    if (placedPath(track)) {
      readouts.push_back(statReadout("maxSpeed", selectionText(context, "trk_metric_max_speed"),
                                     trackSpeedText(stats ? stats->maxSpeed : std::nullopt)));
    }
    // Not tied to a time placement, because an altitude needs no clock: an unplaced track that is
    // not a trail still gets this readout, with "--" until statistics exist.
    readouts.push_back(statReadout("maxAltitude", selectionText(context, "trk_metric_max_altitude"),
                                   trackLengthText(stats ? stats->maxAltitude : std::nullopt)));
  }
  return readouts;
}

}  // namespace orvane::map
