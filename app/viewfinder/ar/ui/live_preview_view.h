#pragma once

#include <QWidget>

#include "platform/core/listener_handle.h"

namespace orvane::viewfinder {

class LivePreviewController;
}  // namespace orvane::viewfinder

namespace orvane::common::inline widgets {
class LoadingSpinner;
}

namespace orvane::viewfinder {

// The newest frame of a live preview on black, turned and mirrored as the
// user set it for the camera; a progress ring while there is no frame.
class LivePreviewView : public QWidget {
 public:
  explicit LivePreviewView(LivePreviewController& controller, QWidget* parent = nullptr);

  // The ring shown while there is no frame.
  common::LoadingSpinner* progressRing() const { return ring_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();

  LivePreviewController& controller_;
  common::LoadingSpinner* ring_ = nullptr;
  platform::ListenerHandle listening_;
};

}  // namespace orvane::viewfinder
