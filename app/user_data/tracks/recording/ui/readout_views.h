#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "platform/core/listener_handle.h"
#include "user_data/tracks/recording/ui/recording_readout_cells.h"

namespace orvane::user_data {

// A value over its label, centred; with a tap action the whole cell takes taps.
class ReadoutCell : public QWidget {
 public:
  explicit ReadoutCell(ReadoutCellData data, QWidget* parent = nullptr);
  const ReadoutCellData& data() const { return data_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ReadoutCellData data_;
};

// A rounded tile: symbol and label on top, the value 13 px below.
class RecordingReadoutTile : public QWidget {
 public:
  explicit RecordingReadoutTile(ReadoutTileData data, QWidget* parent = nullptr);
  const ReadoutTileData& data() const { return data_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ReadoutTileData data_;
  bool pressed_ = false;  // the ink response while a tappable tile is held
};

// Tiles two per row, each row exactly rowHeight high, 9 px between the two
// tiles of a row and between rows; an odd last tile keeps half a row.
class ReadoutTileGrid : public QWidget {
 public:
  static constexpr int kGap = 9;
  ReadoutTileGrid(std::vector<ReadoutTileData> tiles, int rowHeight, QWidget* parent = nullptr);
  const std::vector<RecordingReadoutTile*>& tiles() const { return tiles_; }
  int rowHeight() const { return rowHeight_; }
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<RecordingReadoutTile*> tiles_;
  int rowHeight_;
};

// The base of the two readout forms: shows the readouts of one snapshot at
// one time, and shows them again in the new unit whenever the recording
// speed unit changes.
class SpeedUnitReadouts : public QWidget {
 public:
  explicit SpeedUnitReadouts(QWidget* parent = nullptr);
  void showReadouts(const RecordingSnapshot& snapshot, const base::DateTime& now);

 protected:
  virtual void rebuild(const RecordingSnapshot& snapshot, const base::DateTime& now) = 0;
  // Drops what the last rebuild made.
  void clearChildren();
  // Shows the children of `layout` and places them now.
  void showNow(QLayout* layout);

 private:
  std::optional<std::pair<RecordingSnapshot, base::DateTime>> shown_;
  platform::ListenerHandle unitListener_;
};

// The collapsed panel's row: three equal cells with 1 px dividers 42 px high.
class CompactReadoutRow : public SpeedUnitReadouts {
 public:
  explicit CompactReadoutRow(QWidget* parent = nullptr);
  const std::vector<ReadoutCell*>& cells() const { return cells_; }

 protected:
  void rebuild(const RecordingSnapshot& snapshot, const base::DateTime& now) override;

 private:
  std::vector<ReadoutCell*> cells_;
};

// The expanded panel's grid of tiles.
class RecordingStatsGrid : public SpeedUnitReadouts {
 public:
  explicit RecordingStatsGrid(QWidget* parent = nullptr);
  ReadoutTileGrid* grid() const { return grid_; }

 protected:
  void rebuild(const RecordingSnapshot& snapshot, const base::DateTime& now) override;

 private:
  ReadoutTileGrid* grid_ = nullptr;
};

}  // namespace orvane::user_data
