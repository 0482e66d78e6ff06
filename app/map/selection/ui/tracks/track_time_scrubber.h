#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace orvane::map {

// A bar across the track's span with a knob at the planning time: the knob
// is accent inside the span and dimmed outside it (at the nearer end). A
// press or a horizontal drag seeks to the pointer's share of the width.
class TrackTimeScrubber : public QWidget {
 public:
  TrackTimeScrubber(std::function<void(double)> onSeek, QWidget* parent = nullptr);

  // The span and the time, in µs since the epoch.
  void setTimes(std::int64_t start, std::int64_t end, std::int64_t time);
  double fraction() const { return fraction_; }
  bool outside() const { return outside_; }
  QColor knobColour() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // The text scale at 13 px: bar, knob and height follow it.
  double scale() const;
  void seekAt(double x);

  std::function<void(double)> onSeek_;
  double fraction_ = 0;
  bool outside_ = false;
};

}  // namespace orvane::map
