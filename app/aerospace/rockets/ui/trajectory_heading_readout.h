#pragma once

#include <QWidget>

#include "aerospace/rockets/core/rocket_ascent_track.h"

class QLabel;

namespace orvane::aerospace {

// A small dimmed rounded box holding a label; it may shrink, eliding the label.
class TrajectoryConfidenceBadge : public QWidget {
 public:
  explicit TrajectoryConfidenceBadge(QString label, QWidget* parent = nullptr);
  const QString& label() const { return label_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
};

// The heading of an ascent track: an arrow turned clockwise by the azimuth
// (north up), "Heads ~93° downrange" in bold, and the badge of how far the
// track can be trusted.
class TrajectoryHeadingReadout : public QWidget {
 public:
  TrajectoryHeadingReadout(double azimuth, TrajConfidence confidence, QWidget* parent = nullptr);
  double arrowRotation() const { return azimuth_; }
  QString headingText() const;
  TrajectoryConfidenceBadge* badge() const { return badge_; }

 private:
  double azimuth_;
  QLabel* heading_;
  TrajectoryConfidenceBadge* badge_;
};

}  // namespace orvane::aerospace
