#pragma once

#include <QWidget>
#include <string>

#include "user_data/tracks/page/track_time_pin_panel.h"

class QVBoxLayout;

namespace orvane::map {

class TrackTimeRow;
class TrackTimeScrubber;

// The time panel of a track placed in time: the time row and, under it, the
// scrubber along the track's span, both rebuilt whenever the pinning, the
// track or the planning time changes. Empty for an unknown track.
class TrackTimePanelView : public QWidget {
 public:
  explicit TrackTimePanelView(std::string trackId, QWidget* parent = nullptr);

  user_data::TrackTimePinPanel& panel() { return *panel_; }
  TrackTimeRow* row() const { return row_; }
  TrackTimeScrubber* scrubber() const { return scrubber_; }

 private:
  void rebuild();

  user_data::TrackTimePinPanel* panel_;
  QVBoxLayout* column_;
  TrackTimeRow* row_ = nullptr;
  TrackTimeScrubber* scrubber_ = nullptr;
};

}  // namespace orvane::map
