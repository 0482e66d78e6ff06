#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "map/pins/core/clearance_profile.h"

class QPainter;

namespace orvane::map {

// Paints a clearance profile: the terrain filled under its line, the sight
// line from the camera's eye (left) to the top of the scene (right), the two
// height markers with their labels, and the cursor of a selected sample.
class ClearanceChartPainter {
 public:
  ClearanceChartPainter(ClearanceProfile profile, QString cameraLabel, QString sceneLabel,
                        std::optional<std::size_t> selectedIndex);
  void paint(QPainter& painter, const QSizeF& size, const QColor& accent, const QColor& text,
             const QColor& sight) const;
  // Whether a painter with other inputs must paint again.
  bool shouldRepaint(const ClearanceChartPainter& old) const;

 private:
  ClearanceProfile profile_;
  QString cameraLabel_;
  QString sceneLabel_;
  std::optional<std::size_t> selectedIndex_;
};

// The chart of the clearance sheet: it fills its box; a press, the start of
// a drag and every drag move select the sample under the pointer.
class ClearanceChart : public QWidget {
 public:
  ClearanceChart(ClearanceProfile profile, std::function<void(std::size_t index)> onSelect,
                 std::optional<std::size_t> selectedIndex, QWidget* parent = nullptr);

  // Shows another profile or selection; repaints only when something differs.
  void setContent(ClearanceProfile profile, std::optional<std::size_t> selectedIndex);
  // The sample under local x.
  std::size_t sampleAt(double x) const;
  int paintCount() const { return paints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  ClearanceChartPainter painterFor() const;

  ClearanceProfile profile_;
  std::function<void(std::size_t)> onSelect_;
  std::optional<std::size_t> selectedIndex_;
  int paints_ = 0;
};

}  // namespace orvane::map
