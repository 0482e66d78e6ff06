#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "weather/forecast/core/skew_t_view.h"

class QPainter;

namespace orvane::weather {

// What stays readable over the zoomable sounding diagram, in screen space:
// the grid lines of the labelled levels, height labels on the left and
// pressure labels on the right, the unit headers, the isotherm labels along
// the bottom, the wind-barb column and the parcel start, LFC and EL markers.
struct SkewTAxesPainter {
  SkewTView view;
  std::optional<double> parcelStartPressure{};  // hPa
  std::optional<double> lfcPressure{};
  std::optional<double> elPressure{};
  std::optional<QString> parcelStartLabel{};
  std::optional<QString> lfcLabel{};
  std::optional<QString> elLabel{};
  QFont labelFont;  // 11 px, before the text scale
  QColor labelColour;
  double textScale = 1;
  // Filled during one paint: the marker labels placed so far and the label
  // painters run at the very end.
  mutable std::vector<LabelRect> placedLabels{};
  mutable std::vector<std::function<void(QPainter&)>> deferredLabels{};

  // paintSkewTAxes: the whole overlay in its order.
  void paint(QPainter& painter, QSizeF size) const;
  // The overlay follows every pan and zoom, so each rebuild repaints.
  bool shouldRepaint(const SkewTAxesPainter&) const { return true; }

 private:
  double scaled(double n) const { return n * textScale; }
  QFont scaledFont(int weight) const;
  void drawAxisLabel(QPainter& painter, QSizeF size, const QString& text, QPointF at, bool alignRight = false) const;
  void drawLevelMarker(QPainter& painter, std::optional<common::PlanePoint> point, const std::optional<QString>& label,
                       const QColor& colour, bool dot = false) const;
};

}  // namespace orvane::weather
