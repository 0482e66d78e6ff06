#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <vector>

#include "planning/photo_calculators/controls/core/distance_scale.h"
#include "platform/ui/theme.h"

class QPainter;

namespace orvane::planning {

// One label as the tracks draw it: weight 600, one line, `size` px.
struct MeasuredLabel {
  QFont font;
  double width;
  double height;
};
MeasuredLabel measureLabel(const QString& text, double size = 10);

// The focus-distance track: a log distance axis from the camera mark to
// "∞", the sharp zone from near to far, the posts that show how sharp
// things at each distance are, and the focus marker with its texts.
struct FocusDistanceTrackPainter {
  double near = 0;
  double focus = 0;
  double far = 0;  // may be +infinity
  DistanceBounds bounds;
  QString nearText;
  QString focusText;
  QString farText;

  void paint(QPainter& painter, QSizeF size, const platform::ui::ThemeColors& colors) const;
  // The texts of near and focus alone do not change the picture's need to repaint.
  bool shouldRepaint(const FocusDistanceTrackPainter& old) const;
};

// The near/far track of a focus stack: the axis, the bands of the stack's
// slices and the two handles with their texts.
struct NearFarTrackPainter {
  double near = 0;
  double far = 0;  // may be +infinity
  std::vector<double> stops;
  DistanceBounds bounds;
  QString nearText;
  QString farText;

  void paint(QPainter& painter, QSizeF size, const platform::ui::ThemeColors& colors) const;
  bool shouldRepaint(const NearFarTrackPainter& old) const;
};

}  // namespace orvane::planning
