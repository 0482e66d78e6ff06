#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "camera/remote/core/focus_readout.h"
#include "camera/remote/focus_step_drive.h"
#include "camera/remote/ui/focus_strip_painter.h"
#include "platform/core/listener_handle.h"

namespace orvane::camera {

class CameraConnectionManager;

// The focus strip: dragging along it or tapping its left or right half
// moves the current camera's lens focus in small steps; it shows the focus
// distance (or position) and slides one notch per step. 42 px high.
class FocusStepper final : public QWidget {
 public:
  explicit FocusStepper(CameraConnectionManager& manager, QWidget* parent = nullptr);
  ~FocusStepper() override;

  const FocusStepDrive& drive() const { return *drive_; }
  const FocusStripPainter& painter() const { return painter_; }
  // The readout now, from the camera's status and the display units.
  std::optional<FocusReadout> readout() const;

  QSize sizeHint() const override { return {240, kHeight}; }
  QSize minimumSizeHint() const override { return {120, kHeight}; }

  static constexpr int kHeight = 42;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void refresh();
  void endDrag();

  CameraConnectionManager& manager_;
  std::unique_ptr<FocusStepDrive> drive_;
  FocusStripPainter painter_;
  platform::ListenerHandle cameraListener_;
  platform::ListenerHandle unitsListener_;
  std::optional<double> pressX_;
  double lastX_ = 0;
  bool dragging_ = false;
};

}  // namespace orvane::camera
