#pragma once

#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// The open page's reactions to the application's shared state: the home
// map's camera direction, pitch and focal length, the camera body and the
// frame's orientation, aim requests and the chosen drone (the scene pin's
// ground probe follows the pin on its own). Subscribed when the
// page opens; the page drops this object when it closes, and with it every
// subscription.
class ViewfinderSharedStateListeners {
 public:
  explicit ViewfinderSharedStateListeners(ViewfinderPage& page);
  ViewfinderSharedStateListeners(const ViewfinderSharedStateListeners&) = delete;
  ViewfinderSharedStateListeners& operator=(const ViewfinderSharedStateListeners&) = delete;

  void onMapDirectionChanged();
  void onMapPitchChanged();
  void onMapFocalChanged();
  void onSensorChanged();
  void onPortraitChanged();
  void onAimRequest();
  void onDronePresetChanged();

 private:
  ViewfinderPage& page_;
  std::vector<platform::ListenerHandle> listening_;
};

}  // namespace orvane::viewfinder
