#pragma once

#include <QWidget>
#include <vector>

#include "common/settings/camera_sensor.h"
#include "platform/core/listener_handle.h"

class QLabel;

namespace orvane::planning {

class CameraChooserRow;
class CaptureFileCard;
class CocCard;
class MyCameraChips;

// The route name of the camera settings page; its arguments may hold
// "showExposureLimits" (true when absent).
inline constexpr const char* kCameraSettingsRoute = "CameraSettingsPage";

// Pushes the camera settings page from `context`.
void openCameraSettingsPage(const QWidget* context, bool showExposureLimits = true);

// What the application knows about the user's camera, in one scrolling list:
// the my-camera shortcuts, the selected camera with its summary line, the
// circle of confusion, the capture file and, unless asked otherwise, the
// exposure limits. It shows the selected camera, or a full-frame camera
// while none is selected, and follows the selected camera, the
// circle-of-confusion mode and the capture file settings.
class CameraSettingsPage : public QWidget {
 public:
  explicit CameraSettingsPage(bool showExposureLimits = true, QWidget* parent = nullptr);
  ~CameraSettingsPage() override;

  bool showsExposureLimits() const { return showExposureLimits_; }
  // The camera shown: the selected one, else the full-frame fallback.
  common::CameraSensor shownCamera() const;
  // The line under the camera row: its sensor label and, when known, the pixel pitch.
  QString summaryText() const;
  // The number of sections the page shows.
  int sectionCount() const { return sectionCount_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void refresh();

  bool showExposureLimits_;
  bool built_ = false;
  int sectionCount_ = 0;
  MyCameraChips* chips_ = nullptr;
  CameraChooserRow* chooser_ = nullptr;
  QLabel* summary_ = nullptr;
  CocCard* coc_ = nullptr;
  CaptureFileCard* captureFile_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::planning
