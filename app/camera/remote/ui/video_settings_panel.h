#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "camera/core/camera_video_setting.h"
#include "platform/core/listener_handle.h"

namespace orvane::camera {

class CameraConnectionManager;

// The dock panel of the movie settings the connected camera reports: one
// row per setting, a wheel where it can be changed and read-only otherwise;
// a choice is written straight to the camera. On opening it asks the camera
// once to read its movie settings again; the rows then follow what it
// reports.
class VideoSettingsPanel final : public QWidget {
 public:
  // `closePanels` closes every panel of the dock.
  VideoSettingsPanel(CameraConnectionManager& manager, std::function<void()> closePanels, QWidget* parent = nullptr);

 private:
  void follow();
  void build(const std::vector<CameraVideoSettingEntry>& entries);
  void write(CameraVideoSetting setting, std::int64_t value);

  CameraConnectionManager& manager_;
  std::function<void()> closePanels_;
  std::optional<std::vector<CameraVideoSettingEntry>> shown_;
  QPointer<QWidget> surface_;
  platform::ListenerHandle cameraListener_;
};

}  // namespace orvane::camera
