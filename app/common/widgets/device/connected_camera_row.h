#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QToolButton;

namespace orvane::common::inline widgets {

// The connected camera of a camera panel: a dim camera icon and the camera's
// name (accent, bold, at most 2 lines with an ellipsis) taking the free
// width; an open button that opens the camera-remote page when that page
// can be opened; and a disconnect button that runs `onDisconnect`.
class ConnectedCameraRow : public QWidget {
 public:
  ConnectedCameraRow(const QString& cameraText, const QString& openTooltip, const QString& disconnectTooltip,
                     std::function<void()> onDisconnect, QWidget* parent = nullptr);

  // Null while the camera-remote page cannot be opened.
  QToolButton* openButton() const { return open_; }
  QToolButton* disconnectButton() const { return disconnect_; }

 private:
  QToolButton* open_ = nullptr;
  QToolButton* disconnect_ = nullptr;
};

}  // namespace orvane::common::widgets
