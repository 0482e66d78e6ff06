#pragma once

#include <QWidget>
#include <vector>

#include "map/legend/legend_row.h"
#include "map/legend/ports.h"

namespace orvane::map {

// While camera clouds are on: the level chips, the model choice, then the
// rows that explain the drawn clouds and the forecast's state (no camera
// pin, sun path, shadow edge, failed or quota, clear in view, uncertain
// colours, no data).
void cameraCloudLegendRows(std::vector<LegendRow>& rows, const QWidget* context);

// The level colours (also the overlay's): low #4DD0E1, mid #D4E157, high #B388FF.
QColor cloudLevelColour(CloudLevel level);

// The chips of the three levels (each switching its level) and the close
// button of the camera clouds.
class CameraCloudBandRow : public QWidget {
 public:
  CameraCloudBandRow(const std::set<CloudLevel>& visible, const CameraCloudLegendSnapshot& snapshot,
                     QWidget* parent = nullptr);
};

// One level's chip: its colour, name and base height; dimmed while hidden.
class CameraCloudLegendChip : public QWidget {
 public:
  CameraCloudLegendChip(CloudLevel level, QString name, std::optional<QString> heightText,
                        std::optional<QString> tooltip, bool visible, double textSize, QWidget* parent = nullptr);
  bool isLevelVisible() const { return visible_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CloudLevel level_;
  QString text_;
  bool visible_;
};

}  // namespace orvane::map
