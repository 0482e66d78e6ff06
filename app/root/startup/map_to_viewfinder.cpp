/*
 * Fills the viewfinder's port with a function that makes a new camera height editor under the
 * given parent.
 */
#include "root/startup/map_to_viewfinder.h"

#include "map/pins/ui/compact_camera_height_editor.h"
#include "viewfinder/page/ports.h"

namespace orvane::root {

void connectMapToViewfinder() {
  viewfinder::cameraHeightEditorPort.fill(
      {.cameraHeightEditor = [](QWidget* parent) -> QWidget* { return new map::CompactCameraHeightEditor(parent); }});
}

}  // namespace orvane::root
