#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "planning/exposure/hyperlapse_page_state.h"

class QPushButton;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class BoundNumberField;
}  // namespace orvane::common::inline widgets

namespace orvane::planning {

// The hyperlapse card: the track distance, the start time, the mode and the
// cadence pickers, and the plan (frames, spacing, speed, clip and shooting time).
class HyperlapsePage : public QWidget {
 public:
  explicit HyperlapsePage(QWidget* parent = nullptr);

  HyperlapsePageState& state() { return state_; }
  // Null until the page first shows.
  common::BoundNumberField* distanceField() const { return distance_; }
  QPushButton* startTimeButton() const { return startButton_; }
  // The result texts: frames, move per frame, speed, clip, shooting time.
  struct Shown {
    QString frames, spacing, speed, clip, shooting;
  };
  const Shown& shown() const { return shown_; }
  // The start-time pick: a date, then a time of day; both picked sets the time.
  QCoro::Task<> chooseHyperlapseStart();
  // Rebuilds the mode's pickers and the results.
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  base::DateTime startTime() const;

  HyperlapsePageState state_;
  common::BoundNumberField* distance_ = nullptr;
  QPushButton* startButton_ = nullptr;
  QVBoxLayout* pickers_ = nullptr;
  QVBoxLayout* results_ = nullptr;
  Shown shown_;
  bool built_ = false;
};

}  // namespace orvane::planning
