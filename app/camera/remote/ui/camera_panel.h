#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::camera {

class CameraConnectionManager;

// One row of the camera panel.
struct CameraRow {
  std::string icon;  // Material icon name
  QColor iconColor;
  std::string title;
  std::string subtitle;
  std::function<void()> onTap;  // none: not tappable
};

// The dock panel of the cameras connected at once: the one in front, which
// the controls drive, then the parked ones in the manager's order, each of
// which a tap brings to the front. It follows the manager. Empty without a
// connected camera.
class CameraPanel final : public QWidget {
 public:
  // `closePanels` closes every panel of the dock.
  CameraPanel(CameraConnectionManager& manager, std::function<void()> closePanels, QWidget* parent = nullptr);

  // The rows shown, front camera first.
  const std::vector<CameraRow>& rows() const { return rows_; }

 private:
  struct Shown {
    std::string front;
    std::vector<std::pair<std::string, std::string>> parked;  // id, name
    bool operator==(const Shown&) const = default;
  };
  void follow();
  void build(const std::optional<Shown>& shown);

  CameraConnectionManager& manager_;
  std::function<void()> closePanels_;
  std::optional<std::optional<Shown>> shown_;
  std::vector<CameraRow> rows_;
  QPointer<QWidget> surface_;
  platform::ListenerHandle cameraListener_;
};

}  // namespace orvane::camera
