#pragma once

#include <QWidget>
#include <vector>

#include "platform/core/listener_handle.h"

class QLabel;

namespace orvane::planning {

// The compact storage summary of the embedded timelapse panel: a bordered
// box with the total storage of `frames` frames over the camera, the format
// and the size of one frame. With a camera settings opener a chevron
// follows and a tap on the box opens the camera settings page.
class StorageSummary : public QWidget {
 public:
  explicit StorageSummary(int frames, QWidget* parent = nullptr);

  void setFrameCount(int frames);
  // The two lines shown.
  QString totalText() const;
  QString basisText() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void build();
  void refresh();

  int frames_;
  QLabel* total_ = nullptr;
  QLabel* basis_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
  bool built_ = false;
};

}  // namespace orvane::planning
