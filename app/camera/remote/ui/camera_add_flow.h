#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

#include "camera/search/discovered_camera.h"

class QWidget;

namespace orvane::camera {

class CameraRemotePageState;

// Chooses the camera to add over a view: none when the user chose none.
using CameraChooser = std::function<QCoro::Task<std::optional<DiscoveredCamera>>(const QWidget* view)>;

// The page's "Add Camera": asks for the Bluetooth permission, lets the user
// choose a camera (the finder sheet), walks a Nikon Bluetooth body through
// its remote pairing, saves the camera and connects it anew. One flow at a
// time; a second use while one runs does nothing.
class CameraAddFlow {
 public:
  CameraAddFlow(CameraRemotePageState& page, QWidget* view, CameraChooser choose);

  bool busy() const { return *busy_; }
  // Ends when the camera connected or the flow stopped; a failure of the
  // save or of the connection goes on to the caller.
  QCoro::Task<> run();

 private:
  CameraRemotePageState& page_;
  QWidget* view_;
  CameraChooser choose_;
  std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
};

}  // namespace orvane::camera
