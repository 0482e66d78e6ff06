#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "camera/core/camera_brand.h"
#include "platform/core/listener_handle.h"

namespace orvane::camera {

class CameraConnectionManager;
class FocusStepper;

// What the focus panel shows of the current camera, read when it builds.
struct FocusPanelReading {
  CameraBrand brand = CameraBrand::sony;
  std::optional<std::int64_t> focusMode;
  std::vector<std::int64_t> focusModeChoices;
  bool focusModeWritable = false;
  bool manualFocus = false;
  std::optional<std::int64_t> focusArea;
  std::vector<std::int64_t> focusAreaChoices;
  bool focusAreaWritable = false;
  std::optional<std::int64_t> magnifierLevel;
  std::vector<std::int64_t> magnifierLevels;
  bool magnifierWritable = false;
  bool canStep = false;

  bool operator==(const FocusPanelReading&) const = default;
};

// The dock panel of focusing: an autofocus button outside manual focus, the
// focus strip where the camera can step its focus, and wheels for the
// focus mode, the AF area (outside manual focus) and the magnifier. Every
// write runs through the guarded camera action runner. It follows the
// current camera, building again when what it shows changed; the strip
// keeps its state while it stays shown. Empty without a connected camera.
class FocusPanel final : public QWidget {
 public:
  // `closePanels` closes every panel of the dock.
  FocusPanel(CameraConnectionManager& manager, std::function<void()> closePanels, QWidget* parent = nullptr);
  ~FocusPanel() override;

  // The strip, while shown.
  FocusStepper* stepper() const { return stepper_; }

  // Forgets the strip rule's last answer, which the process keeps to log
  // only its changes.
  static void resetStepperRuleForTesting();

 private:
  void follow();
  void build(const std::optional<FocusPanelReading>& reading);
  QWidget* buildContent(const FocusPanelReading& reading);
  void writeFocusMode(std::int64_t code);
  void writeFocusArea(std::int64_t code);
  void writeMagnifier(std::int64_t level);

  CameraConnectionManager& manager_;
  std::function<void()> closePanels_;
  std::optional<std::optional<FocusPanelReading>> shown_;
  QPointer<QWidget> surface_;
  QPointer<FocusStepper> stepper_;
  platform::ListenerHandle cameraListener_;
};

}  // namespace orvane::camera
