#pragma once

#include <QWidget>
#include <functional>

namespace orvane::camera {

// The dock panel of the page's own settings: a disconnect button in its
// header and a "Display" tab with the framing-guide wheel and the live
// view's rotation and mirror wheels, each stored app-wide at once.
class SettingsPanel final : public QWidget {
 public:
  // `closePanels` closes every panel of the dock; `disconnect` tears the
  // camera session down.
  SettingsPanel(std::function<void()> closePanels, std::function<void()> disconnect, QWidget* parent = nullptr);
};

// The wheel of the live view's rotation in quarter turns, shown as 0°, 90°,
// 180° and 270°.
QWidget* buildPreviewRotationWheel(QWidget* parent);
// The wheel of the live view's mirror.
QWidget* buildPreviewMirrorWheel(QWidget* parent);

}  // namespace orvane::camera
