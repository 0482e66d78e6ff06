#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "planning/exposure/framing/core/log_distance_track.h"

class QLabel;
class QSlider;

namespace orvane::planning {

struct LogDistanceSliderParams {
  QString key;    // identity: a new key is a new slider with a new window
  QString label;
  double value = 1;  // metres
  std::function<void(double)> onChanged;    // while dragging
  std::function<void(double)> onChangeEnd;  // when a drag ends
  double min = 0.01;
  double max = 5000;
};

// A distance slider on a logarithmic track that spans a quarter to four times
// the value it last settled on: the label and the value in the display unit,
// the track, and the window's ends under it.
class LogDistanceSlider : public QWidget {
 public:
  explicit LogDistanceSlider(LogDistanceSliderParams params, QWidget* parent = nullptr);

  const LogDistanceWindow& window() const { return window_; }
  double value() const { return value_; }
  QSlider* track() const { return track_; }

  // A drag ending at track position 0..1: the value there, the window
  // re-centred on it, then onChangeEnd.
  void endDragAt(double position);
  // A drag passing track position 0..1: onChanged with the value there.
  void dragTo(double position);

 private:
  void showTexts();
  void placeThumb();

  LogDistanceSliderParams params_;
  LogDistanceWindow window_;
  double value_;
  QSlider* track_ = nullptr;
  QLabel* valueText_ = nullptr;
  QLabel* lowText_ = nullptr;
  QLabel* highText_ = nullptr;
};

}  // namespace orvane::planning
