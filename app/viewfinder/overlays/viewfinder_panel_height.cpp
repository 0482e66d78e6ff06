/*
 * Holds one height for the whole process, created on the first call.
 */
#include "viewfinder/overlays/viewfinder_panel_height.h"

namespace orvane::viewfinder {

platform::ValueNotifier<double>& viewfinderPanelHeight() {
  static platform::ValueNotifier<double> height{0};
  return height;
}

}  // namespace orvane::viewfinder
