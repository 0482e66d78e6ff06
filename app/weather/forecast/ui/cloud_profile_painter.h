#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "common/widgets/painters/canvas_painting.h"
#include "weather/forecast/core/cloud_profile_chart.h"

class QPainter;

namespace orvane::weather {

using common::LabelAlignment;

// One drawn cloud cell and its cover percent, for the chart view's taps.
struct CloudCellHit {
  QRectF rect;
  int cover = 0;
};

enum class ArrowDirection { up, down, left, right };

// Paints the cloud profile along a bearing: axes and scales, the cloud cells
// (lit by the sunbeam in the sunlight analysis of sunrise and sunset), the
// horizon curves, the terrain, the user's markers and, for a time subject,
// the sight line with its title. Holds nothing between paints but the cell
// rectangles it refills into `hitCells`.
class CloudProfilePainter {
 public:
  std::shared_ptr<const CloudProfileChartData> data;
  CloudProfileLayout layout;
  std::shared_ptr<const common::AppLocalizations> messages;  // the cards messages
  double fontSize = 12;             // text scale applied to 9 (compact) or 12
  double sunAltitude = 0;          // degrees: dragged, else the data's Sun altitude
  QString timeLabel;                 // clock time of the sunbeam or drawing time
  bool hintHidden = false;
  std::optional<double> selectedY{};
  std::optional<double> selectedX{};
  std::optional<QString> coverText{};  // the cover percent under the finger
  std::optional<QPointF> touchPoint{};
  std::vector<CloudCellHit>* hitCells = nullptr;  // owned by the chart view
  QColor accent{0x3F, 0xE3, 0xB4};                // the palette's accent

  // Paints into a canvas of `size` pixels from its top left.
  void paintCloudProfile(QPainter& painter, QSizeF size) const;

  // A repaint is needed when the data is another object, or the sunbeam
  // angle, time text, base line, marker, selected cover or point, or the
  // distance range differ; compact flag and font size are not compared.
  bool shouldRepaint(const CloudProfilePainter& previous) const;

 private:
  QString text(std::string_view key) const;
  std::optional<double> bandTop() const;
  double drawnAzimuth() const;
  void paintChartAxes(QPainter& painter) const;
  void paintAltitudeLabels(QPainter& painter) const;
  void paintDistanceLabels(QPainter& painter) const;
  void paintSunbeamRays(QPainter& painter) const;
  void paintCloudCells(QPainter& painter) const;
  void paintCoverTooltip(QPainter& painter) const;
  void paintFurthestClearCurve(QPainter& painter) const;
  void paintHorizonCurve(QPainter& painter) const;
  void paintCurveLabel(QPainter& painter, const QString& label, double anchorKm, QColor colour) const;
  void paintSunlitOverlay(QPainter& painter) const;
  void paintTerrainProfile(QPainter& painter) const;
  void paintSelectionMarkers(QPainter& painter) const;
  void paintPlaceMarker(QPainter& painter) const;
  void paintCameraMarker(QPainter& painter) const;
  void paintSightLine(QPainter& painter) const;
};

// Text in "Nunito" at `size` px with its top at point.y, shifted by the
// alignment, held within 2 .. clampWidth - 2 when it fits, optionally
// centred vertically and on a soft black shadow.
void drawChartLabel(QPainter& painter, const QString& text, QPointF point, LabelAlignment alignment, QColor colour,
                    double size, std::optional<double> clampWidth = std::nullopt, bool shadow = false,
                    bool centreVertically = false);
// A Material icon glyph centred on point.x with its bottom on point.y.
void drawIconGlyph(QPainter& painter, std::string_view icon, QPointF point, QColor colour, double size);
QPainterPath polylinePath(const std::vector<QPointF>& points);
// Dashes of 12 px every 18 px along each contour of the path.
QPainterPath dashedPath(const QPainterPath& path);
// A filled marker-yellow triangle with its tip at `tip`, pointing `direction`.
void drawArrowHead(QPainter& painter, QPointF tip, ArrowDirection direction, double size);
// The laid-out width of a label at `fontSize`.
double measureLabelWidth(const QString& text, double fontSize);
// A Catmull-Rom curve through the points (one-sided tangents at the ends).
QPainterPath smoothPolylinePath(const std::vector<QPointF>& points);

}  // namespace orvane::weather
