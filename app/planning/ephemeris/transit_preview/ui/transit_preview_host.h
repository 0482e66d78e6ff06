#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

#include "planning/ephemeris/transit_preview/aircraft_sheet_header_hook.h"
#include "planning/ephemeris/transit_preview/core/transit_focus_choice.h"
#include "planning/ephemeris/transit_preview/core/transit_preview_layout.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning::ephemeris {

// The aircraft transit preview pane: the target chips with the focused
// target's readout, the picture box (sky view, camera view or both), the
// full-screen and camera buttons and the focal-length chips. It owns the
// choice of target, the camera mode and the focal length, follows the
// planner's focus request, the live aircraft and the devices, and holds the
// live aircraft feed while it is shown with the layer on.
class TransitPreviewHost : public QWidget {
 public:
  TransitPreviewHost(SkyTargetKinds allowed, std::vector<TransitSkyItem> items, QWidget* parent = nullptr);
  ~TransitPreviewHost() override;

  // New inputs from the sheet; a new selection or list focuses the selected aircraft again.
  void setInputs(SkyTargetKinds allowed, std::vector<TransitSkyItem> items);

  const TransitFocusState& focusState() const { return focus_; }
  const std::vector<TransitPreviewTarget>& candidates() const { return candidates_; }
  const std::optional<TransitPreviewTarget>& focusedTarget() const { return focused_; }
  TransitPreviewCameraMode cameraMode() const { return cameraMode_; }
  double focalLength() const { return focalLength_; }
  bool holdsFeed() const { return holdsFeed_; }
  // The key of the sky view in the picture box (empty without a focused target).
  const std::string& skyViewKey() const { return skyViewKey_; }
  double defaultHeight() const;

  // The pane's actions.
  void toggleTarget(const TransitPreviewTarget& target);
  void setPreviewFocalLength(double millimetres);
  void setCameraBeside(bool beside);
  void toggleLiveCameraBackground();
  void activateTransitPreview();
  void releaseTransitPreview();

  // Builds the pane again from the current state.
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void focusSelectedAircraft();
  void onFocusRequest();
  void onLayerSwitch();
  double screenHeight() const;
  QWidget* buildPictureBox(QWidget* parent);
  QWidget* buildCameraBox(QWidget* parent, bool withSwap);

  SkyTargetKinds allowed_;
  std::vector<TransitSkyItem> items_;
  TransitFocusState focus_;
  std::vector<TransitPreviewTarget> candidates_;
  std::optional<TransitPreviewTarget> focused_;
  TransitPreviewCameraMode cameraMode_ = TransitPreviewCameraMode::off;
  double focalLength_;
  bool holdsFeed_ = false;
  std::string skyViewKey_;
  std::function<void()> restoreBodies_;
  std::vector<platform::ListenerHandle> subscriptions_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
  int lastBuildWidth_ = -1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::planning::ephemeris
