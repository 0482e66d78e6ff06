#pragma once

#include <QWidget>
#include <optional>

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
  // With `on`, a frame that disagrees with the view in orientation (one
  // landscape, the other not) is also turned a quarter; the turn is worked
  // out again when the frames' orientation changes and when the view resizes.
  void setFitsViewOrientation(bool on);
  int fitTurn() const { return fitTurn_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void refitTurn();

  LivePreviewController& controller_;
  common::LoadingSpinner* ring_ = nullptr;
  bool fitsOrientation_ = false;
  int fitTurn_ = 0;
  // The orientation of the frame the turn was worked out for.
  std::optional<bool> fittedLandscape_;
  platform::ListenerHandle listening_;
};

}  // namespace orvane::viewfinder
