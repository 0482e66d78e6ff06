#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::viewfinder {

class ViewfinderPage;

// The handle beside the scene pin that raises or lowers it: an up arrow, a
// drag indicator and a down arrow over the pin's height. A vertical drag
// reports each move (screen px since the last one), its end the release.
class SceneHeightHandle : public QWidget {
 public:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 112;

  struct Actions {
    std::function<void(double dx, double dy)> onDrag;
    std::function<void()> onDragEnd;
  };
  SceneHeightHandle(Actions actions, QWidget* parent = nullptr);

  // Keeps `listening` for as long as the handle lives.
  void keepListening(std::vector<platform::ListenerHandle> listening) { listening_ = std::move(listening); }
  void setLabel(const QString& label);
  const QString& label() const { return label_; }
  QSize sizeHint() const override { return {kWidth, kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Actions actions_;
  QString label_;
  platform::ui::GestureTracker* tracker_ = nullptr;
  std::vector<platform::ListenerHandle> listening_;
};

// The handle's label: the published scene pin height (sceneHeightText, in the
// display settings' units).
QString sceneHeightText();

// A drag of the handle by (dx, dy) screen px: the published scene pin height
// (else the pin's own height in the scene) changed by draggedSceneHeight and
// published, not stored. Nothing without a scene or a target for the pin,
// with the pin nearer than 1 m to the scene origin, or without a viewport.
void dragSceneHeight(ViewfinderPage& page, double dx, double dy);
// The drag's end: the published scene pin height stored.
void commitSceneHeight();

// The handle over the page while `sceneHandleOpen` is set and the pin's top
// shows, 46 px beside it (sceneHandleCentre); it follows the scene pin and
// its published height.
void installSceneHeightHandle(ViewfinderPage& page);
SceneHeightHandle* sceneHeightHandleOf(const ViewfinderPage& page);

}  // namespace orvane::viewfinder
