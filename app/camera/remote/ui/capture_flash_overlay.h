#pragma once

#include <QWidget>

namespace orvane::camera {

// The white flash over the live view when a frame is taken; its opacity
// follows the page's flash animation (0..1). Never takes touches.
class CaptureFlashOverlay : public QWidget {
 public:
  explicit CaptureFlashOverlay(QWidget* parent = nullptr);

  void setFlash(double value);
  double flash() const { return flash_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double flash_ = 0;
};

}  // namespace orvane::camera
