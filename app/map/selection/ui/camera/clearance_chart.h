#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "map/painters/sight_line_profile_painter.h"
#include "map/pins/core/clearance_profile.h"

namespace orvane::map {

// The profile as the sight-line painter draws it: samples by distance from
// the camera, the eye on the left and the scene top on the right.
SightLineProfile sightLineProfileOf(const ClearanceProfile& profile);

// The chart of the clearance sheet, drawn by the sight-line profile painter:
// it fills its box; a press, the start of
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
  // The painter the chart draws with, in its current texts.
  SightLineProfilePainter painter() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  ClearanceProfile profile_;
  std::function<void(std::size_t)> onSelect_;
  std::optional<std::size_t> selectedIndex_;
  int paints_ = 0;
};

}  // namespace orvane::map
