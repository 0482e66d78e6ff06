#pragma once

#include <QWidget>

#include "planning/live_moon/core/live_moon_snapshot.h"

class QLabel;

namespace orvane::planning {

// Where lunar north is seen on the disc: an up arrow in the "moon" colour
// turned clockwise by the disc rotation, then "Lunar N  PA " with the signed
// axis position angle and "°" in the dim colour.
class LunarNorthLabel : public QWidget {
 public:
  explicit LunarNorthLabel(QWidget* parent = nullptr);
  void setAngles(double rotation, double positionAngle);
  double arrowRotation() const { return rotation_; }
  QString text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double rotation_ = 0;
  QString text_;
};

// The page's first row: a crescent, the title "title_live_moon", the lunar
// north label of the shown snapshot and the info button.
class LiveMoonHeader : public QWidget {
 public:
  explicit LiveMoonHeader(QWidget* parent = nullptr);
  void setSnapshot(const LiveMoonSnapshot& snapshot);
  LunarNorthLabel* northLabel() const { return north_; }

 private:
  LunarNorthLabel* north_;
};

}  // namespace orvane::planning
