#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "planning/photo_calculators/camera/camera_picker_rows.h"

namespace orvane::planning {

// The camera picker's list, painted rather than built from one view per row so
// that a database of thousands of bodies redraws at once on every keystroke:
// only the rows inside the visible part are drawn. Section headers show their
// title in small bold dim text (a maker header with its badge first); a camera
// row shows the name in large text over its sensor label, and a tap anywhere
// on it chooses the camera.
class CameraPickerList : public QWidget {
 public:
  static constexpr int kHeaderHeight = 34;
  static constexpr int kCameraHeight = 56;

  // `labelOf` gives a camera's sensor label; `onChosen` is told a tapped camera.
  CameraPickerList(std::function<QString(const common::CameraSensor&)> labelOf,
                   std::function<void(const common::CameraSensor&)> onChosen, QWidget* parent = nullptr);

  void setRows(std::vector<CameraPickerRow> rows);
  const std::vector<CameraPickerRow>& rows() const { return rows_; }
  // The row under `y` (widget pixels), or -1.
  int rowAt(int y) const;
  // The top of row `index` (widget pixels).
  int rowTop(int index) const { return tops_.at(static_cast<std::size_t>(index)); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<QString(const common::CameraSensor&)> labelOf_;
  std::function<void(const common::CameraSensor&)> onChosen_;
  std::vector<CameraPickerRow> rows_;
  std::vector<int> tops_;  // the top of each row, plus the total height at the end
  int pressed_ = -1;
};

}  // namespace orvane::planning
