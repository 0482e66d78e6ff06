#pragma once

#include <QWidget>
#include <chrono>
#include <optional>

#include "platform/core/listener_handle.h"

class QLabel;
class QTimer;

namespace orvane::map {

// The chip that says the connected camera is busy: a held shutter with the
// time it has been held, or an interval run with its shots. It takes no
// space otherwise; a tap opens the camera-remote screen. UI thread.
class CameraActivityChip : public QWidget {
 public:
  explicit CameraActivityChip(QWidget* parent = nullptr);
  ~CameraActivityChip() override;

  QString labelText() const;
  QString valueText() const;
  bool ticking() const;
  // Reads the camera state again (each notification and each tick).
  void refresh();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* icon_;
  QLabel* label_;
  QLabel* value_;
  QTimer* timer_;
  platform::ListenerHandle cameraListener_;
};

}  // namespace orvane::map
