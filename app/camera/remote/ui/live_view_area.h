#pragma once

#include <QWidget>
#include <vector>

#include "camera/remote/ui/live_view_panel.h"
#include "platform/core/listener_handle.h"

namespace orvane::camera {

// The live-view area that fills the camera page's body while a camera is
// connected: the live-view panel over the whole area, turned and mirrored by
// the app-wide preview settings (rebuilt when either changes), with the
// column of round side controls at the top right.
class LiveViewArea : public QWidget {
 public:
  explicit LiveViewArea(QWidget* parent = nullptr);

  // The panel's inputs but the preview turns and mirror, which come from the
  // settings; and the round controls of the side column (taken as children).
  void setContent(LiveViewPanelInputs inputs, const std::vector<QWidget*>& sideControls);

  LiveViewPanel* panel() const { return panel_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void layoutSideControls();

  LiveViewPanel* panel_ = nullptr;
  LiveViewPanelInputs inputs_;
  std::vector<QWidget*> sideControls_;
  platform::ListenerHandle rotationListening_;
  platform::ListenerHandle mirrorListening_;
};

}  // namespace orvane::camera
