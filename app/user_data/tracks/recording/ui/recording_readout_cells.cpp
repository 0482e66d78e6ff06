/*
 * Turns a snapshot and a time into the labelled values that the compact row and the expanded tiles
 * show. The functions keep no state: the speed unit comes in from the caller, and the time is
 * worked out in one helper for both forms. Labels come from two message sources, so each key has
 * to go through the helper for its own source. Speed entries also carry the function that changes
 * the unit.
 */
#include "user_data/tracks/recording/ui/recording_readout_cells.h"

#include <QWidget>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "user_data/tracks/recording/ui/recording_speed_unit.h"
#include "user_data/tracks/recording/ui/recording_style.h"

namespace orvane::user_data {
namespace {

QString viviz(const QWidget* context, const char* key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

QString cards(const QWidget* context, const char* key) {
  return QString::fromStdString(common::appLocalizationsOf(context)->message(key));
}

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

// The plain difference of two epoch times, so a start 90 seconds ago gives 90,000,000. It turns
// negative if `now` lies before the start.
std::int64_t recordingElapsedMicroseconds(const RecordingSnapshot& snapshot, const base::DateTime& now) {
  return now.microsecondsSinceEpoch() - snapshot.startedAt.microsecondsSinceEpoch();
}

std::vector<ReadoutCellData> compactReadoutCells(const RecordingSnapshot& snapshot, const base::DateTime& now,
                                                 RecordingSpeedUnit unit, const QWidget* context) {
  const std::int64_t elapsed = recordingElapsedMicroseconds(snapshot, now);
  // The speed cell gets the function itself as its last member and not the result of a call; the
  // other two cells leave that member out.
  return {
      {viviz(context, "trk_metric_elapsed"), text(formatElapsed(elapsed))},
      {cards(context, "text_distance"), text(common::formatDistanceMeters(snapshot.distanceMeters))},
      {viviz(context, "trk_metric_speed"), text(formatRecordingSpeed(snapshot.currentSpeedKmh, unit)),
       cycleRecordingSpeedUnit},
  };
}

ReadoutTileSet recordingStatsTiles(const RecordingSnapshot& snapshot, const base::DateTime& now,
                                   RecordingSpeedUnit unit, const QWidget* context) {
  using namespace recording_colors;
  // Worked out once, so the time, pace and average speed in one set belong to the same moment.
  const std::int64_t elapsed = recordingElapsedMicroseconds(snapshot, now);
  const QString points = QString::number(snapshot.sampleCount);
  // Averaging a position returns early with just the number of fixes and the time; the other
  // activities get the six tiles below.
  if (snapshot.activity == RecordActivity::findAverage) {
    return {{
                {viviz(context, "trk_metric_fixes"), points, "scatter_plot", kBlue},
                {viviz(context, "trk_metric_elapsed"), text(formatElapsed(elapsed)), "timer", kBlue},
            },
            68};
  }
  // Both speed tiles use the one unit passed in and carry the same cycling function, so within one
  // set they can't show different units.
  return {{
              {cards(context, "text_distance"), text(common::formatDistanceMeters(snapshot.distanceMeters)),
               "straighten", kBlue},
              {cards(context, "text_duration"), text(formatPace(elapsed, snapshot.distanceMeters)), "timer", kGreen},
              {viviz(context, "trk_metric_speed"), text(formatRecordingSpeed(snapshot.currentSpeedKmh, unit)), "speed",
               kBlue, cycleRecordingSpeedUnit},
              {viviz(context, "trk_metric_avg_speed"),
               text(formatRecordingSpeed(averageSpeedKmh(snapshot.distanceMeters, elapsed), unit)), "show_chart",
               kBlue, cycleRecordingSpeedUnit},
              {viviz(context, "trk_metric_elevation_gain"), QString::fromLatin1(kElevationGainText), "terrain",
               kGreen},
              {viviz(context, "trk_metric_points"), points, "scatter_plot", kBlue},
          },
          86};
}

}  // namespace orvane::user_data
