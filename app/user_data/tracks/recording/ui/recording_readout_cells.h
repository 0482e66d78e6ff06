#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

#include "base/date_time.h"
#include "user_data/tracks/recording/recording_snapshot.h"
#include "user_data/tracks/recording/ui/recording_readouts.h"

class QWidget;

namespace orvane::user_data {

// One cell of the compact readout row.
struct ReadoutCellData {
  QString label;
  QString value;
  std::function<void()> onTap{};  // empty: the cell takes no taps
};

// One tile of the stats grid.
struct ReadoutTileData {
  QString label;
  QString value;
  const char* symbol = "";  // Material symbol name
  QColor symbolColor;
  std::function<void()> onTap{};
};

struct ReadoutTileSet {
  std::vector<ReadoutTileData> tiles;
  int rowHeight = 86;
};

// The elevation gain tile's text: the recorder keeps no running gain.
inline constexpr const char* kElevationGainText = "+0 m";

// The three cells of the collapsed panel: elapsed, distance and the current
// speed (a tap on it cycles the speed unit). Texts from the messages above
// `context`; now and startedAt in UTC.
std::vector<ReadoutCellData> compactReadoutCells(const RecordingSnapshot& snapshot, const base::DateTime& now,
                                                 RecordingSpeedUnit unit, const QWidget* context);

// The tiles of the expanded panel: fixes and elapsed for findAverage (rows
// 68 px high), else distance, pace, speed, average speed, elevation gain and
// points (rows 86 px high).
ReadoutTileSet recordingStatsTiles(const RecordingSnapshot& snapshot, const base::DateTime& now,
                                   RecordingSpeedUnit unit, const QWidget* context);

// now − startedAt in microseconds.
std::int64_t recordingElapsedMicroseconds(const RecordingSnapshot& snapshot, const base::DateTime& now);

}  // namespace orvane::user_data
