#pragma once

#include <qcoro/qcorotask.h>

#include <QFrame>
#include <optional>

#include "camera/connections/saved_camera.h"

class QToolButton;

namespace orvane::camera {

class CameraRemotePageState;

// What a saved camera's card shows.
struct SavedCameraCardState {
  SavedCamera camera;
  bool busy = false;  // its connection is being made now
  // USB only: whether a matching device is present; none when not known.
  std::optional<bool> pluggedIn;
  bool connected = false;
};

// One saved camera on the connect panel: an elevated card with the link's
// icon, the model name, how it is reached (and "not plugged in" for an
// absent USB body), a connect or disconnect button (a progress circle while
// busy) and a remove button that asks first. Tapping the card makes the full
// connection, except while the body is not plugged in. Framed in the accent
// colour while connected.
class SavedCameraCard : public QFrame {
 public:
  SavedCameraCard(SavedCameraCardState card, CameraRemotePageState& page, QWidget* parent = nullptr);

  const SavedCameraCardState& card() const { return card_; }
  // An unconnected USB camera whose device is known to be absent.
  bool notPluggedIn() const;
  // Null while busy.
  QToolButton* connectButton() const { return connect_; }
  QToolButton* removeButton() const { return remove_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  SavedCameraCardState card_;
  CameraRemotePageState& page_;
  QToolButton* connect_ = nullptr;
  QToolButton* remove_ = nullptr;
};

// Asks whether to remove a camera from the list: true only for "Remove";
// Cancel and dismissing give false.
QCoro::Task<bool> confirmSavedCameraRemoval(const QWidget* context);

}  // namespace orvane::camera
