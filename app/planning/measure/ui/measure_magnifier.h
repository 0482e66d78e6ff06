#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include "planning/measure/core/photo_editor_state.h"

namespace orvane::planning {

// The crosshair over the magnifier's centre, 34 × 34, in the accent colour.
class MeasureMagnifierMark : public QWidget {
 public:
  explicit MeasureMagnifierMark(QWidget* parent = nullptr);
  QColor colour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A round lens of 168 px in a corner of the editor showing the editor's
// picture around the focal point enlarged, so the finger does not hide the
// pixel it places. `source` is the editor's picture without the lens, in
// editor coordinates.
class MeasureMagnifier : public QWidget {
 public:
  MeasureMagnifier(QPointF focal, QSizeF editorSize, MeasureLoupeCorner corner, double magnification,
                   QImage source, QWidget* parent = nullptr);
  QPointF focal() const { return focal_; }
  double magnification() const { return magnification_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointF focal_;
  double magnification_;
  QImage source_;
};

}  // namespace orvane::planning
