#pragma once

#include <QWidget>
#include <vector>

#include "aerospace/rockets/core/rocket_launch.h"

class QLabel;

namespace orvane::aerospace {

// One event of the flight timeline: its T+ clock in a column wide enough for
// "T+00:00:00", then its abbreviation; key events in the accent colour and bold.
class LaunchTimelineRow : public QWidget {
 public:
  explicit LaunchTimelineRow(LaunchTimelineEvent event, QWidget* parent = nullptr);
  bool highlighted() const { return highlighted_; }
  QLabel* timeLabel() const { return time_; }
  QLabel* abbrevLabel() const { return abbrev_; }

 private:
  bool highlighted_;
  QLabel* time_;
  QLabel* abbrev_;
};

// The launch's flight timeline from liftoff: one row per event at or after T+0.
class LaunchTimelineView : public QWidget {
 public:
  explicit LaunchTimelineView(const std::vector<LaunchTimelineEvent>& events, QWidget* parent = nullptr);
  const std::vector<LaunchTimelineRow*>& rows() const { return rows_; }

 private:
  std::vector<LaunchTimelineRow*> rows_;
};

}  // namespace orvane::aerospace
