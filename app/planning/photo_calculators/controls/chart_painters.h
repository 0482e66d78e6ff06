#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "equipment/mount/core/tracking_overlay_data.h"
#include "planning/photo_calculators/controls/chart_card.h"
#include "platform/ui/theme.h"

class QPainter;

namespace orvane::planning {

// The diagonal angle of view as a wedge from the sensor bar, with its arc and label.
struct AngleOfViewPainter {
  double angleDeg = 0;
  QString label;

  void paint(QPainter& painter, QSizeF size, const platform::ui::ThemeColors& colors) const;
  // The label alone does not repaint.
  bool shouldRepaint(const AngleOfViewPainter& old) const { return angleDeg != old.angleDeg; }
};

// How the frames of a panorama share the horizon (arc view) or how its rows
// lie on the sphere (sphere view, for a full circle), with the caption.
struct PanoramaCoveragePainter {
  int shots = 0;
  double sweepDeg = 0;
  int overlapPercent = 0;
  bool fullCircle = false;
  QString caption;
  std::vector<double> rowElevations;

  void paint(QPainter& painter, QSizeF size, const platform::ui::ThemeColors& colors) const;
  // The caption alone does not repaint; the rows count by their number and first elevation.
  bool shouldRepaint(const PanoramaCoveragePainter& old) const;
};

// One segment per planned shot of a capture run; one bar above 40 shots.
struct ShotSegmentsPainter {
  int count = 0;
  QColor segmentColour;
  QColor trackColour;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const ShotSegmentsPainter& old) const {
    return count != old.count || segmentColour != old.segmentColour || trackColour != old.trackColour;
  }
};

// The target crosshair, the tracked star and the guide arrow over the live image.
struct TrackingOverlayPainter {
  std::shared_ptr<const equipment::TrackingOverlayData> data;

  void paint(QPainter& painter, QSizeF size, const platform::ui::ThemeColors& colors) const;
  // Another data object repaints.
  bool shouldRepaint(const TrackingOverlayPainter& old) const { return data != old.data; }
};

// The angle-of-view card, 104 px high.
class AngleOfViewCard : public ChartCard {
 public:
  AngleOfViewCard(double angleDeg, QString label, QWidget* parent = nullptr);
  void setAngle(double angleDeg, QString label);
  const AngleOfViewPainter& picture() const { return picture_; }

 private:
  AngleOfViewPainter picture_;
};

// The panorama coverage card: 132 px high for a full circle, else 104.
class PanoramaCoverageCard : public ChartCard {
 public:
  explicit PanoramaCoverageCard(PanoramaCoveragePainter picture, QWidget* parent = nullptr);
  void setPicture(PanoramaCoveragePainter picture);
  const PanoramaCoveragePainter& picture() const { return picture_; }

 private:
  PanoramaCoveragePainter picture_;
};

}  // namespace orvane::planning
