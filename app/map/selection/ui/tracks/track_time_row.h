#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/track_time_pinning.h"

class QLabel;

namespace orvane::map {

// A 30 × 30 disc on the surface colour with an accent symbol.
class SmallRoundButton : public QAbstractButton {
 public:
  SmallRoundButton(std::string symbol, QString tooltip, std::function<void()> action, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {30, 30}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string symbol_;
};

// One edge's chip of the pinning line: accent when selected.
class PinEdgeChip : public QAbstractButton {
 public:
  PinEdgeChip(QString label, bool selected, std::function<void()> action, QWidget* parent = nullptr);
  bool selected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
};

// What the time row shows and does.
struct TrackTimeRowInputs {
  user_data::Track track{};
  std::optional<user_data::TrackTimePinEdge> pinnedEdge{};
  base::DateTime planningTime{};  // read while pinning
  QString hint{};
  std::function<void()> onAdjust{};
  std::function<void()> onDone{};
  std::function<void()> onReset{};
  std::function<void(user_data::TrackTimePinEdge)> onSelectEdge{};
};

// The track's time: its start and duration (or "No time set") with an adjust
// button and, for a moved recorded track, a reset button; while pinning the
// planning time, a done button, the hint and the start and end chips. A tap
// on the row while not pinning starts pinning.
class TrackTimeRow : public QWidget {
 public:
  explicit TrackTimeRow(TrackTimeRowInputs inputs, QWidget* parent = nullptr);

  QLabel* timeLabel() const { return time_; }
  SmallRoundButton* resetButton() const { return reset_; }
  SmallRoundButton* mainButton() const { return main_; }
  PinEdgeChip* startChip() const { return startChip_; }
  PinEdgeChip* endChip() const { return endChip_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TrackTimeRowInputs inputs_;
  QLabel* time_ = nullptr;
  SmallRoundButton* reset_ = nullptr;
  SmallRoundButton* main_ = nullptr;
  PinEdgeChip* startChip_ = nullptr;
  PinEdgeChip* endChip_ = nullptr;
};

}  // namespace orvane::map
