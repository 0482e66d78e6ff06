#pragma once

#include <QWidget>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::map {

class CrosshairPressRecorder;

// The home map's layer over the map centre: while the map centre is the
// selection, or in paste mode (a pasted marker lands there), it shows the
// centre's crosshair (wrapped in the press recorder,
// so a tap aimed at it is told from a tap on the map); otherwise nothing.
// It never takes pointer events; taps pass through to the map. It rebuilds
// only when one of the two changes.
class CentreSelectionLayer : public QWidget {
 public:
  explicit CentreSelectionLayer(QWidget* parent = nullptr);

  // The crosshair shown now, or nullptr.
  CrosshairPressRecorder* crosshair() const { return crosshair_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void placeCrosshair();

  CrosshairPressRecorder* crosshair_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
